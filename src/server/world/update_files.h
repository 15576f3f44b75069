// What the world offers for download: gzip copies of the catalogue files with their MD5 (the
// update manifest), and the program archive "update.zip".
#pragma once

#include "server/world/sqlite_db.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zunar::catalogue {
struct CatalogueSource;
}

namespace zunar::server {

// The local time now as a catalogue's data date ("YYYY-MM-DD HH:MM:SS"): a world's catalogue
// carries the time it was made, so that a fresh one does not greet the customer with the data-age
// warning.
std::string CatalogueTimestampNow();

// The client program and the files and folders that travel with it, by name in its folder.
const std::vector<std::string>& ClientProgramFiles();

// The catalogue files a client installs from the manifest, in manifest order.
const std::vector<std::string>& CatalogueUpdateFiles();

// One file of the manifest: its name, its path under the world's folder and what "/UPL" says of it.
struct UpdateFile {
  std::string name, path, md5;
  std::int64_t size = 0, stamp = 0;
};

// Compresses each catalogue file of `catalogueDb` into worldDir/folder/<name>.gz. Throws
// std::runtime_error when a file is missing or unwritable.
std::vector<UpdateFile> PrepareUpdateFiles(const std::filesystem::path& worldDir,
                                           const std::filesystem::path& catalogueDb,
                                           const std::filesystem::path& folder);

// Makes `files` the manifest of `lang` (in the caller's transaction).
void RecordUpdateFiles(SqliteDb& db, const std::string& lang, const std::vector<UpdateFile>& files);

// The interface languages the world offers the catalogue in ("/UPL" for Polish, "/UPL/EN",
// "/UPL/CZ"); the demo and published catalogues carry the same texts in each.
const std::vector<std::string>& CatalogueLanguages();

// Both at once, into worldDir/upload/PL/db/, as the manifest of every language.
void WriteUpdateFiles(SqliteDb& db, const std::filesystem::path& worldDir,
                      const std::filesystem::path& catalogueDb);

// Writes worldDir/update/update.zip with the client program files found in `clientDir` (the
// program "zunar2" and its data folders) or, when there is none (or `clientDir` is empty), a short
// note; returns its MD5.
std::string WriteUpdateArchive(const std::filesystem::path& worldDir, const std::filesystem::path& clientDir);

// `zunar-server publish-catalogue --source`: the catalogue of `source` made with the world's key
// replaces worldDir/catalogue/db, and its gzip copies replace the manifest's files, so "/UPL"
// announces it at once (a running server included). The server's products, prices and stock (and
// the TecDoc and photo data) are made from the same source, so that every product number names the
// same product in the catalogue and in the server's answers. The server's offer is staged and
// swapped in (ReplaceWorldOffer), so that orders never wait for the whole write; one publish or
// import runs on a world at a time (AdminLock). A demo world's stock comes from `demoSeed`
// (world_offer.h). Throws std::runtime_error on failure.
void PublishCatalogueSource(const std::filesystem::path& worldDir, const catalogue::CatalogueSource& source,
                            std::optional<std::uint64_t> demoSeed, std::ostream& log);

// `zunar-server publish-catalogue --products N --seed S` of a demo world: a generated catalogue of
// `products` products made with `seed`, published as above. Refuses a world that is not a demo.
void PublishCatalogue(const std::filesystem::path& worldDir, std::size_t products, std::uint64_t seed,
                      std::ostream& log);

// True for a world made by `init --demo`.
bool IsDemoWorld(const std::filesystem::path& worldDir);

// The version `program` carries, read as the client reads its own. Throws std::runtime_error when
// it carries none, or when `version` is given ("a.b.c.d") and differs from it.
std::string PublishedVersion(const std::filesystem::path& program, const std::string& version);

// `zunar-server publish-program`: packs `program` as the client program "zunar2" (with the data
// folders found beside it) into worldDir/update/update.zip and announces the version it carries
// (PublishedVersion; `version` may be empty) with the archive's MD5 through "/version.json".
// A world with an update key (admin/update_key.h) publishes only signed programs: `keyFile` must
// be its private half, and the signature is announced too. Without a world key no `keyFile` is
// taken and nothing is signed. Throws std::runtime_error on failure, before anything is published.
void PublishProgram(const std::filesystem::path& worldDir, const std::filesystem::path& program,
                    const std::string& version, std::ostream& log,
                    const std::filesystem::path& keyFile = {});

// The program version "/version.json" announces: the published one, or this build's.
std::string AnnouncedProgramVersion(SqliteDb& db);

}  // namespace zunar::server
