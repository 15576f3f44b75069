#include "server/update_files.h"

#include "server/password_digest.h"

#include <zip.h>
#include <zlib.h>

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

namespace zunar::server {
namespace {

namespace fs = std::filesystem;

// The client program and the files and folders that travel with it.
const std::vector<std::string>& ClientFiles() {
  static const std::vector<std::string> kFiles = {"zunar2", "ALL.i18n", "Style.qss", "img", "raport",
                                                  "translations", "i18n"};
  return kFiles;
}

void Gzip(const fs::path& from, const fs::path& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + from.string());
  gzFile out = gzopen(to.string().c_str(), "wb9");
  if (!out) throw std::runtime_error("cannot write " + to.string());
  std::vector<char> buf(1 << 20);
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    auto n = in.gcount();
    if (n > 0 && gzwrite(out, buf.data(), static_cast<unsigned>(n)) != n) {
      gzclose(out);
      throw std::runtime_error("cannot write " + to.string());
    }
  }
  if (gzclose(out) != Z_OK) throw std::runtime_error("cannot write " + to.string());
}

int64_t Stamp(const fs::path& file) {
  struct stat st {};
  return ::stat(file.string().c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtime) : 0;
}

void AddToZip(zip_t* zip, const fs::path& file, const std::string& name) {
  zip_source_t* src = zip_source_file(zip, file.string().c_str(), 0, -1);
  if (!src || zip_file_add(zip, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
    if (src) zip_source_free(src);
    throw std::runtime_error("cannot add " + file.string() + " to update.zip");
  }
}

}  // namespace

const std::vector<std::string>& CatalogueUpdateFiles() {
  static const std::vector<std::string> kFiles = {"noferta.dbf", "nsoryg.dbf", "nmg.dbf",
                                                  "ngrtow.dbf",  "nzamie.dbf", "tervin.db3"};
  return kFiles;
}

void WriteUpdateFiles(SqliteDb& db, const fs::path& worldDir, const fs::path& catalogueDb, const std::string& lang) {
  fs::path folder = worldDir / "upload" / lang / "db";
  fs::create_directories(folder);
  SqliteStatement ins(db,
                      "INSERT OR REPLACE INTO update_files(lang, name, path, md5, size, stamp) VALUES(?,?,?,?,?,?)");
  for (const auto& name : CatalogueUpdateFiles()) {
    fs::path gz = folder / (name + ".gz");
    Gzip(catalogueDb / name, gz);
    ins.Reset();
    ins.Bind(1, lang).Bind(2, name + ".gz").Bind(3, fs::relative(gz, worldDir).generic_string());
    ins.Bind(4, FileMd5Hex(gz)).Bind(5, static_cast<int64_t>(fs::file_size(gz))).Bind(6, Stamp(catalogueDb / name));
    ins.Run();
  }
}

std::string WriteUpdateArchive(const fs::path& worldDir, const fs::path& clientDir) {
  fs::path folder = worldDir / "update";
  fs::create_directories(folder);
  fs::path archive = folder / "update.zip";
  fs::remove(archive);
  int err = 0;
  zip_t* zip = zip_open(archive.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!zip) throw std::runtime_error("cannot create " + archive.string());
  bool any = false;
  try {
    for (const auto& name : ClientFiles()) {
      fs::path p = clientDir / name;
      if (fs::is_regular_file(p)) {
        AddToZip(zip, p, name);
        any = true;
      } else if (fs::is_directory(p)) {
        for (const auto& e : fs::recursive_directory_iterator(p)) {
          if (!e.is_regular_file()) continue;
          AddToZip(zip, e.path(), fs::relative(e.path(), clientDir).generic_string());
          any = true;
        }
      }
    }
    if (!any) {
      static const char kNote[] = "Zunar2: no client program was built when this world was made.\n";
      zip_source_t* src = zip_source_buffer(zip, kNote, sizeof kNote - 1, 0);
      if (!src || zip_file_add(zip, "README.txt", src, ZIP_FL_OVERWRITE) < 0) {
        if (src) zip_source_free(src);
        throw std::runtime_error("cannot write update.zip");
      }
    }
  } catch (...) {
    zip_discard(zip);
    throw;
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    throw std::runtime_error("cannot write " + archive.string());
  }
  return FileMd5Hex(archive);
}

std::vector<std::string> CopyClientProgram(const fs::path& clientDir, const fs::path& target) {
  std::vector<std::string> copied;
  fs::create_directories(target);
  for (const auto& name : ClientFiles()) {
    fs::path p = clientDir / name;
    if (!fs::exists(p)) continue;
    fs::copy(p, target / name,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    copied.push_back(name);
  }
  return copied;
}

}  // namespace zunar::server
