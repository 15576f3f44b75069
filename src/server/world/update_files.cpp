#include "server/world/update_files.h"

#include "build_info.h"

#include "core/app/file_version.h"
#include "core/catalogue/source_data.h"
#include "server/world/password_digest.h"
#include "server/endpoints/service_plugins.h"
#include "server/world/world_offer.h"

#include <zip.h>
#include <zlib.h>

#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <iostream>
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

// Written beside and renamed into place: a client downloading the old file keeps reading it whole.
void Gzip(const fs::path& from, const fs::path& final) {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + from.string());
  fs::path to = final;
  to += ".part";
  gzFile out = gzopen(to.string().c_str(), "wb6");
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
  fs::rename(to, final);
}

int64_t Stamp(const fs::path& file) {
  struct stat st {};
  return ::stat(file.string().c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtime) : 0;
}

// Adds `file` as entry `name`, with its Unix permissions (the program must stay executable).
void AddToZip(zip_t* zip, const fs::path& file, const std::string& name) {
  zip_source_t* src = zip_source_file(zip, file.string().c_str(), 0, -1);
  zip_int64_t index = src ? zip_file_add(zip, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    if (src) zip_source_free(src);
    throw std::runtime_error("cannot add " + file.string() + " to update.zip");
  }
  struct stat st {};
  if (::stat(file.string().c_str(), &st) == 0) {
    const zip_uint32_t mode = S_IFREG | (st.st_mode & 0777);
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, mode << 16);
  }
}

void PutSetting(SqliteDb& db, const std::string& key, const std::string& value) {
  SqliteStatement st(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)");
  st.Bind(1, key).Bind(2, value);
  st.Run();
}

std::string GetSetting(SqliteDb& db, const std::string& key) {
  SqliteStatement st(db, "SELECT value FROM settings WHERE key = ?");
  st.Bind(1, key);
  return st.Step() ? st.Text(0) : std::string();
}

std::string LocalTimestampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

bool IsFourPartVersion(const std::string& v) {
  int parts = 0, digits = 0;
  for (char c : v) {
    if (c >= '0' && c <= '9') {
      if (++digits > 5) return false;
    } else if (c == '.' && digits > 0) {
      ++parts;
      digits = 0;
    } else {
      return false;
    }
  }
  return parts == 3 && digits > 0;
}

fs::path WorldDatabase(const fs::path& worldDir) {
  fs::path db = worldDir / "world.db3";
  if (!fs::exists(db)) throw std::runtime_error(worldDir.string() + " holds no world (run `zunar-server init`)");
  return db;
}

// Writes update.zip under another name and renames it into place, so a download in progress
// keeps reading the archive whose MD5 was announced with it.
std::string WriteArchive(const fs::path& worldDir, const std::vector<std::pair<fs::path, std::string>>& files) {
  fs::path folder = worldDir / "update";
  fs::create_directories(folder);
  fs::path archive = folder / "update.zip";
  fs::path partial = folder / "update.zip.part";
  fs::remove(partial);
  int err = 0;
  zip_t* zip = zip_open(partial.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!zip) throw std::runtime_error("cannot create " + partial.string());
  try {
    for (const auto& [file, name] : files) AddToZip(zip, file, name);
  } catch (...) {
    zip_discard(zip);
    throw;
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    throw std::runtime_error("cannot write " + archive.string());
  }
  fs::rename(partial, archive);
  return FileMd5Hex(archive);
}

}  // namespace

const std::vector<std::string>& CatalogueUpdateFiles() {
  static const std::vector<std::string> kFiles = {"noferta.dbf", "nsoryg.dbf", "nmg.dbf",
                                                  "ngrtow.dbf",  "nzamie.dbf", "tervin.db3"};
  return kFiles;
}

const std::vector<std::string>& CatalogueLanguages() {
  static const std::vector<std::string> kLanguages = {"PL", "EN", "CZ"};
  return kLanguages;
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

// The client program and its data folders found in `folder`, as archive entries.
static std::vector<std::pair<fs::path, std::string>> ClientArchiveFiles(const fs::path& folder) {
  std::vector<std::pair<fs::path, std::string>> files;
  for (const auto& name : ClientFiles()) {
    const fs::path p = folder / name;
    if (fs::is_regular_file(p)) {
      files.emplace_back(p, name);
    } else if (fs::is_directory(p)) {
      for (const auto& e : fs::recursive_directory_iterator(p))
        if (e.is_regular_file()) files.emplace_back(e.path(), fs::relative(e.path(), folder).generic_string());
    }
  }
  return files;
}

std::string WriteUpdateArchive(const fs::path& worldDir, const fs::path& clientDir) {
  auto files = ClientArchiveFiles(clientDir);
  if (files.empty()) {
    fs::create_directories(worldDir / "update");
    const fs::path note = worldDir / "update" / "README.txt";
    std::ofstream(note, std::ios::binary) << "Zunar2: no client program was built when this world was made.\n";
    files.emplace_back(note, "README.txt");
  }
  return WriteArchive(worldDir, files);
}

void PublishCatalogue(const fs::path& worldDir, std::size_t products, std::uint64_t seed, std::ostream& log) {
  SqliteDb db(WorldDatabase(worldDir));
  const std::string key = GetSetting(db, "xorstr");
  log << "generating " << products << " products (seed " << seed << ")" << std::endl;
  catalogue::CatalogueSource source = catalogue::GenerateCatalogueSource(products, seed);
  source.updatetime = LocalTimestampNow();
  const fs::path catalogueDir = worldDir / "catalogue";
  const fs::path fresh = catalogueDir / "db.new";
  fs::remove_all(fresh);
  log << "writing the catalogue files" << std::endl;
  catalogue::BuildCatalogue(source, fresh, key);
  // The new catalogue takes the place of the old one in one rename each.
  const fs::path current = catalogueDir / "db";
  const fs::path old = catalogueDir / "db.old";
  fs::remove_all(old);
  if (fs::exists(current)) fs::rename(current, old);
  fs::rename(fresh, current);
  fs::remove_all(old);
  log << "writing the TecDoc and photo data" << std::endl;
  WriteServicePluginWorlds(source, worldDir);
  // The server's prices and stock change with the manifest in one transaction: a product number
  // never names one product in the files offered and another in the server's answers.
  log << "writing the server's offer and the update files" << std::endl;
  SqliteTransaction tx(db);
  ReplaceWorldOffer(db, source, seed);
  for (const std::string& lang : CatalogueLanguages()) WriteUpdateFiles(db, worldDir, current, lang);
  PutSetting(db, "catalogue_seed", std::to_string(seed));
  PutSetting(db, "products", std::to_string(products));
  tx.Commit();
  log << "catalogue published in " << current.string() << std::endl;
}

std::string PublishedVersion(const fs::path& program, const std::string& version) {
  if (!version.empty() && !IsFourPartVersion(version)) throw std::runtime_error("the version must read a.b.c.d: " + version);
  if (!fs::is_regular_file(program)) throw std::runtime_error("no program file " + program.string());
  // Read as the client reads its own: a client that finds another version after the update would
  // download the same archive again at every start.
  const std::string carried = app::Sto_GetFmtFileVersion(program.string(), "%d.%d.%d.%d");
  if (carried.empty()) throw std::runtime_error(program.string() + " carries no program version");
  if (!version.empty() && version != carried) {
    throw std::runtime_error(program.string() + " carries version " + carried + ", not " + version +
                             "; announce the version the program carries");
  }
  return carried;
}

void PublishProgram(const fs::path& worldDir, const fs::path& program, const std::string& requested,
                    std::ostream& log) {
  const std::string version = PublishedVersion(program, requested);
  SqliteDb db(WorldDatabase(worldDir));
  // The program goes in under the client's name; its data folders come from beside it.
  std::vector<std::pair<fs::path, std::string>> files = {{program, "zunar2"}};
  for (auto& entry : ClientArchiveFiles(program.parent_path()))
    if (entry.second != "zunar2") files.push_back(std::move(entry));
  const std::string md5 = WriteArchive(worldDir, files);
  SqliteTransaction tx(db);
  PutSetting(db, "update_md5", md5);
  PutSetting(db, "program_version", version);
  tx.Commit();
  log << "program " << version << " published (" << md5 << ")" << std::endl;
}

std::string AnnouncedProgramVersion(SqliteDb& db) {
  const std::string published = GetSetting(db, "program_version");
  return published.empty() ? std::string(zunar::build::kVersionText) : published;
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
