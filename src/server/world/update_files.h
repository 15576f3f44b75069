// What the world offers for download: gzip copies of the catalogue files with their MD5 (the
// update manifest), and the program archive "update.zip".
#pragma once

#include "server/world/sqlite_db.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace zunar::server {

// The catalogue files a client installs from the manifest, in manifest order.
const std::vector<std::string>& CatalogueUpdateFiles();

// The interface languages the world offers the catalogue in ("/UPL" for Polish, "/UPL/EN",
// "/UPL/CZ"); the demo and published catalogues carry the same texts in each.
const std::vector<std::string>& CatalogueLanguages();

// Compresses each catalogue file of `catalogueDb` into worldDir/upload/db/<name>.gz and records
// it in update_files for `lang`. Throws std::runtime_error when a file is missing or unwritable.
void WriteUpdateFiles(SqliteDb& db, const std::filesystem::path& worldDir,
                      const std::filesystem::path& catalogueDb, const std::string& lang);

// Writes worldDir/update/update.zip with the client program files found in `clientDir` (the
// program "zunar2" and its data folders) or, when there is none, a short note; returns its MD5.
std::string WriteUpdateArchive(const std::filesystem::path& worldDir, const std::filesystem::path& clientDir);

// `zunar-server publish-catalogue`: a new catalogue of `products` products made with `seed` and the
// world's key replaces worldDir/catalogue/db, and its gzip copies replace the manifest's files, so
// "/UPL" announces it at once (a running server included). The server's products, prices and stock
// (and the TecDoc and photo data) are made from the same source, so that every product number
// names the same product in the catalogue and in the server's answers. Throws std::runtime_error
// on failure.
void PublishCatalogue(const std::filesystem::path& worldDir, std::size_t products, std::uint64_t seed,
                      std::ostream& log);

// The version `program` carries, read as the client reads its own. Throws std::runtime_error when
// it carries none, or when `version` is given ("a.b.c.d") and differs from it.
std::string PublishedVersion(const std::filesystem::path& program, const std::string& version);

// `zunar-server publish-program`: packs `program` as the client program "zunar2" (with the data
// folders found beside it) into worldDir/update/update.zip and announces the version it carries
// (PublishedVersion; `version` may be empty) with the archive's MD5 through "/version.json".
// Throws std::runtime_error on failure.
void PublishProgram(const std::filesystem::path& worldDir, const std::filesystem::path& program,
                    const std::string& version, std::ostream& log);

// The program version "/version.json" announces: the published one, or this build's.
std::string AnnouncedProgramVersion(SqliteDb& db);

// Copies the client program and its files from `clientDir` into `target`; returns the names copied.
std::vector<std::string> CopyClientProgram(const std::filesystem::path& clientDir,
                                           const std::filesystem::path& target);

}  // namespace zunar::server
