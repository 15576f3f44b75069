// The update manifest "/UPL": the catalogue files to download, with their MD5 and size. The client
// completes it ("updatefile", "suma", "rest", "allmd5") and keeps it as "done.txt" when everything
// has arrived.
//
// Safe names: a manifest comes from the network, so the names taken from it never leave their
// folders. A server path may not climb ("..") or carry control characters; the local name is the
// server path's last element, and a name that is empty, "." or ".." is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app/wire_json.h"

namespace zunar::update {

// "/UPL" for Polish, "/UPL/" + code for any other language.
std::string ManifestSuffix(const std::string& lang);

// Takes a manifest answer: true when it is a non-empty object, "UPL" is true and "files" is an
// array whose sizes are not negative and sum within 64 bits. Then `upl_result` := the answer with
// "suma" := the sum of the "size" values, and `lines` gets the debug lines (each file's "file" and
// its "stamp" as "yyyy-mm-dd"). A refused answer changes neither.
bool TakeManifest(const app::Json& answer, app::Json& upl_result, std::vector<std::string>& lines);

// A file's "size" as the manifest counts it (a number beyond 64 bits, or none, reads as 0).
std::int64_t FileSize(const app::Json& file);

// "file" without its first six characters (the server path the file is requested at); nullopt
// when that is empty, climbs out with "..", or holds control characters or blanks.
std::optional<std::string> ServerFileName(const std::string& file);

// The last path element of a server path ("/" and "\" both separate); nullopt when it is not a
// plain file name.
std::optional<std::string> DownloadFileName(const std::string& serverName);

// A plain file name: not empty, not "." or "..", without "/", "\", ":" or control characters.
bool IsPlainFileName(const std::string& name);

// Seconds since 1970 as "yyyy-mm-dd" (UTC); a time beyond years 1 to 9999 shows as the nearer end.
std::string StampDate(std::int64_t seconds);

}  // namespace zunar::update
