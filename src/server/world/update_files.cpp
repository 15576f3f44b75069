/*
 * Produces the files clients download and records what is offered. Catalogue files are gzipped
 * into an upload folder and listed per language in update_files. The client program goes into
 * update/update.zip, whose MD5 and version are kept as settings. Publishing a catalogue builds it
 * in db.new, compresses it into an upload folder the current manifest does not list, renames the
 * new catalogue into place, replaces the offer and the manifest together, and then removes the
 * upload folders the old manifest listed. Publishing a program checks the version and the key
 * first, then writes the archive, signs it and stores all three settings in one transaction.
 */
#include "server/world/update_files.h"

#include "build_info.h"

#include "core/app/file_version.h"
#include "core/update/file_md5.h"
#include "server/admin/update_key.h"
#include "core/catalogue/source_data.h"
#include "server/world/password_digest.h"
#include "server/endpoints/service_plugins.h"
#include "server/world/admin_lock.h"
#include "server/world/world_offer.h"
#include "server/world/world_settings.h"
#include "server/world/world_schema.h"

#include <zip.h>
#include <zlib.h>

#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace zunar::server {
namespace {

namespace fs = std::filesystem;

// Written beside and renamed into place: a client downloading the old file keeps reading it whole.
void Gzip(const fs::path& from, const fs::path& final) {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + from.string());
  fs::path to = final;
  to += ".part";
  // "wb6" writes gzip at compression level 6.
  gzFile out = gzopen(to.string().c_str(), "wb6");
  if (!out) throw std::runtime_error("cannot write " + to.string());
  std::vector<char> buf(1 << 20);
  // The last read may be short and clears the stream's state, but gcount still reports the bytes
  // it got, so the tail is written too.
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    auto n = in.gcount();
    if (n > 0 && gzwrite(out, buf.data(), static_cast<unsigned>(n)) != n) {
      gzclose(out);
      throw std::runtime_error("cannot write " + to.string());
    }
  }
  if (gzclose(out) != Z_OK) throw std::runtime_error("cannot write " + to.string());
  // Renamed only after gzclose succeeds, so `final` never holds a partial stream.
  fs::rename(to, final);
}

// Returns the modification time in seconds, or 0 when stat fails.
int64_t Stamp(const fs::path& file) {
  struct stat st {};
  return ::stat(file.string().c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtime) : 0;
}

// Adds `file` as entry `name`, with its Unix permissions (the program must stay executable).
void AddToZip(zip_t* zip, const fs::path& file, const std::string& name) {
  // Start 0 and length -1 take the whole file.
  zip_source_t* src = zip_source_file(zip, file.string().c_str(), 0, -1);
  zip_int64_t index = src ? zip_file_add(zip, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    // On success the archive owns the source; it is freed here only when adding failed.
    if (src) zip_source_free(src);
    throw std::runtime_error("cannot add " + file.string() + " to update.zip");
  }
  struct stat st {};
  if (::stat(file.string().c_str(), &st) == 0) {
    // Unix permissions sit in the upper 16 bits of the external attributes: a file with mode 0755
    // stores (S_IFREG | 0755) << 16.
    const zip_uint32_t mode = S_IFREG | (st.st_mode & 0777);
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, mode << 16);
  }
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

// Writes update.zip under another name and renames it into place, so a download in progress
// keeps reading the archive whose MD5 was announced with it.
std::string WriteArchive(const fs::path& worldDir, const std::vector<std::pair<fs::path, std::string>>& files) {
  fs::path folder = worldDir / "update";
  fs::create_directories(folder);
  fs::path archive = folder / "update.zip";
  fs::path partial = folder / "update.zip.part";
  // A leftover part file from an interrupted run is removed before a new one is opened.
  fs::remove(partial);
  int err = 0;
  zip_t* zip = zip_open(partial.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!zip) throw std::runtime_error("cannot create " + partial.string());
  try {
    for (const auto& [file, name] : files) AddToZip(zip, file, name);
  } catch (...) {
    // zip_discard frees the handle without writing anything.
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

// Local time as "YYYY-MM-DD HH:MM:SS", the catalogue's update time.
std::string CatalogueTimestampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

const std::vector<std::string>& ClientProgramFiles() {
  static const std::vector<std::string> kFiles = {"zunar2", "ALL.i18n", "Style.qss", "img", "raport",
                                                  "translations", "i18n"};
  return kFiles;
}

const std::vector<std::string>& CatalogueUpdateFiles() {
  static const std::vector<std::string> kFiles = {"noferta.dbf", "nsoryg.dbf", "nmg.dbf",
                                                  "ngrtow.dbf",  "nzamie.dbf", "tervin.db3"};
  return kFiles;
}

const std::vector<std::string>& CatalogueLanguages() {
  static const std::vector<std::string> kLanguages = {"PL", "EN", "CZ"};
  return kLanguages;
}

// Each catalogue file becomes "<name>.gz" under worldDir/folder. Its path is recorded relative to
// the world with forward slashes, e.g. "upload/PL/db.2/noferta.dbf.gz". The stamp is the source
// file's time, not the compressed file's. A missing catalogue file throws.
std::vector<UpdateFile> PrepareUpdateFiles(const fs::path& worldDir, const fs::path& catalogueDb,
                                           const fs::path& folder) {
  fs::create_directories(worldDir / folder);
  std::vector<UpdateFile> files;
  for (const auto& name : CatalogueUpdateFiles()) {
    const fs::path gz = worldDir / folder / (name + ".gz");
    Gzip(catalogueDb / name, gz);
    files.push_back({name + ".gz", (folder / (name + ".gz")).generic_string(), FileMd5Hex(gz),
                     static_cast<int64_t>(fs::file_size(gz)), Stamp(catalogueDb / name)});
  }
  return files;
}

// Replaces every row for one language. There is no transaction here; callers that need the change
// to be atomic must open one, as PublishCatalogueSource does through ReplaceWorldOffer's callback.
void RecordUpdateFiles(SqliteDb& db, const std::string& lang, const std::vector<UpdateFile>& files) {
  SqliteStatement del(db, "DELETE FROM update_files WHERE lang = ?");
  del.Bind(1, lang);
  del.Run();
  SqliteStatement ins(db,
                      "INSERT OR REPLACE INTO update_files(lang, name, path, md5, size, stamp) VALUES(?,?,?,?,?,?)");
  for (const auto& f : files) {
    // Reset before each bind, because the statement has already run for the previous file.
    ins.Reset();
    ins.Bind(1, lang).Bind(2, f.name).Bind(3, f.path).Bind(4, f.md5).Bind(5, f.size).Bind(6, f.stamp);
    ins.Run();
  }
}

// Compresses into the fixed folder upload/PL/db once and lists the same rows for every language.
void WriteUpdateFiles(SqliteDb& db, const fs::path& worldDir, const fs::path& catalogueDb) {
  const std::vector<UpdateFile> files = PrepareUpdateFiles(worldDir, catalogueDb, fs::path("upload") / "PL" / "db");
  for (const std::string& lang : CatalogueLanguages()) RecordUpdateFiles(db, lang, files);
}

// The client program and its data folders found in `folder`, as archive entries.
static std::vector<std::pair<fs::path, std::string>> ClientArchiveFiles(const fs::path& folder) {
  std::vector<std::pair<fs::path, std::string>> files;
  for (const auto& name : ClientProgramFiles()) {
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
  // When there is no client folder or nothing is found in it, the archive holds only a note, so
  // update.zip always exists and has an MD5.
  auto files = clientDir.empty() ? std::vector<std::pair<fs::path, std::string>>{} : ClientArchiveFiles(clientDir);
  if (files.empty()) {
    fs::create_directories(worldDir / "update");
    const fs::path note = worldDir / "update" / "README.txt";
    std::ofstream(note, std::ios::binary) << "Zunar2: no client program has been published yet (zunar-server publish-program).\n";
    files.emplace_back(note, "README.txt");
  }
  return WriteArchive(worldDir, files);
}

bool IsDemoWorld(const fs::path& worldDir) {
  SqliteDb db(ExistingWorldDatabase(worldDir), SqliteDb::Mode::kReadOnly);
  // A world counts as a demo when "demo" is "1" or any "seed" is set.
  return GetSetting(db, "demo") == "1" || !GetSetting(db, "seed").empty();
}

void PublishCatalogue(const fs::path& worldDir, std::size_t products, std::uint64_t seed, std::ostream& log) {
  if (!IsDemoWorld(worldDir))
    throw std::runtime_error(worldDir.string() + " is not a demo world: publish its offer with --source SOURCE");
  log << "generating " << products << " products (seed " << seed << ")" << std::endl;
  // The offer is generated from the seed, so the same count and seed give the same source.
  catalogue::CatalogueSource source = catalogue::GenerateCatalogueSource(products, seed);
  source.updatetime = CatalogueTimestampNow();
  PublishCatalogueSource(worldDir, source, seed, log);
}

void PublishCatalogueSource(const fs::path& worldDir, const catalogue::CatalogueSource& source,
                            std::optional<std::uint64_t> demoSeed, std::ostream& log) {
  SqliteDb db(ExistingWorldDatabase(worldDir), SqliteDb::Mode::kShared);
  AdminLock lock(worldDir, log);
  const std::string key = GetSetting(db, "xorstr");
  const fs::path catalogueDir = worldDir / "catalogue";
  const fs::path fresh = catalogueDir / "db.new";
  // Clears whatever an interrupted build left in db.new.
  fs::remove_all(fresh);
  log << "writing the catalogue files" << std::endl;
  catalogue::BuildCatalogue(source, fresh, key);
  // The manifest's files go into a folder of their own: the files it lists now stay whole for
  // the clients downloading them until the new manifest replaces it.
  const std::string lang = "PL";
  std::vector<std::string> previous;
  {
    SqliteStatement st(db, "SELECT path FROM update_files WHERE lang = ?");
    st.Bind(1, lang);
    while (st.Step()) previous.push_back(st.Text(0));
  }
  const fs::path uploads = fs::path("upload") / lang;
  fs::path folder;
  // Picks the lowest n whose "db.n" holds no file of the current manifest: if the manifest lists
  // db.1 this gives db.2, and the next publish returns to db.1. Clients still downloading the
  // listed files keep them.
  for (int n = 1;; ++n) {
    folder = uploads / ("db." + std::to_string(n));
    bool listed = false;
    for (const auto& p : previous) listed = listed || fs::path(p).parent_path() == folder;
    if (!listed) break;
  }
  // The chosen folder is not listed, so anything in it is a leftover.
  fs::remove_all(worldDir / folder);
  log << "compressing the update files" << std::endl;
  const std::vector<UpdateFile> files = PrepareUpdateFiles(worldDir, fresh, folder);
  // The new catalogue takes the place of the old one in one rename each.
  const fs::path current = catalogueDir / "db";
  const fs::path old = catalogueDir / "db.old";
  fs::remove_all(old);
  // The old catalogue is moved aside before the new one takes its name; only after the second
  // rename is db.old removed.
  if (fs::exists(current)) fs::rename(current, old);
  fs::rename(fresh, current);
  fs::remove_all(old);
  log << "writing the TecDoc and photo data" << std::endl;
  WriteServicePluginWorlds(source, worldDir);
  // The server's prices and stock change with the manifest in one transaction: a product number
  // never names one product in the files offered and another in the server's answers.
  log << "writing the server's offer" << std::endl;
  ReplaceWorldOffer(db, source, demoSeed, [&] {
    // Every language lists the same files, all compressed from the one PL folder.
    for (const std::string& language : CatalogueLanguages()) RecordUpdateFiles(db, language, files);
    if (demoSeed) PutSetting(db, "catalogue_seed", std::to_string(*demoSeed));
    PutSetting(db, "products", std::to_string(source.products.size()));
  });
  // Removes each previous folder directly under upload/PL except the new one; a manifest written
  // by WriteUpdateFiles lists upload/PL/db, so that folder goes too. Paths anywhere else are left
  // alone.
  for (const auto& p : previous) {
    const fs::path was = fs::path(p).parent_path();
    if (was != folder && was.parent_path() == uploads) fs::remove_all(worldDir / was);
  }
  log << "catalogue of " << source.products.size() << " products published in " << current.string() << std::endl;
}

// An empty `version` accepts whatever the program carries. A given one must be a.b.c.d and equal
// the carried version.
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
                    std::ostream& log, const fs::path& keyFile) {
  // The version is checked before the database is opened or any file is written.
  const std::string version = PublishedVersion(program, requested);
  SqliteDb db(ExistingWorldDatabase(worldDir));
  // The key is checked before the archive is touched: a refused publication changes nothing.
  const std::optional<std::string> worldKey = WorldUpdateKey(worldDir);
  // Three refusals: a world with a key needs a key file, a world without one rejects a key file,
  // and a given key file must match the world's public half.
  if (worldKey && keyFile.empty())
    throw std::runtime_error("this world's clients accept only signed programs: give --key KEYFILE");
  if (!worldKey && !keyFile.empty())
    throw std::runtime_error("this world has no update key (run `zunar-server keygen`)");
  if (worldKey && UpdateKeyPublicHalf(keyFile) != *worldKey)
    throw std::runtime_error(keyFile.string() + " is not the private half of this world's update key");
  // The program goes in under the client's name; its data folders come from beside it.
  std::vector<std::pair<fs::path, std::string>> files = {{program, "zunar2"}};
  for (auto& entry : ClientArchiveFiles(program.parent_path()))
    if (entry.second != "zunar2") files.push_back(std::move(entry));
  const std::string md5 = WriteArchive(worldDir, files);
  // The signature covers the version and the SHA-256 of the archive just written. It is empty when
  // the world has no key.
  const std::string signature =
      worldKey ? SignProgramUpdate(keyFile, version, update::FileSha256Hex((worldDir / "update" / "update.zip").string()))
               : std::string();
  // The three settings change together, so the announced MD5, version and signature always
  // describe the same archive.
  SqliteTransaction tx(db);
  PutSetting(db, "update_md5", md5);
  PutSetting(db, "program_version", version);
  PutSetting(db, "update_sig", signature);
  tx.Commit();
  log << "program " << version << " published (" << md5 << (signature.empty() ? ", unsigned" : ", signed") << ")"
      << std::endl;
}

std::string AnnouncedProgramVersion(SqliteDb& db) {
  const std::string published = GetSetting(db, "program_version");
  // Before any program is published, the server announces its own build version.
  return published.empty() ? std::string(zunar::build::kVersionText) : published;
}

}  // namespace zunar::server
