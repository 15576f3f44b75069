/*
 * Checks and completes the catalogue update manifest and turns the names it carries into server
 * and local file names. TakeManifest works on a copy of the answer and commits `upl_result` and
 * `lines` only after every file's size has passed. ServerFileName and DownloadFileName refuse
 * names that climb out or leave their folder; DownloadFileName does so through IsPlainFileName.
 */
#include "core/update/update_manifest.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/connection/lenient_json.h"

namespace zunar::update {

namespace {

// Yields "" for a member that is missing or is not a string.
std::string Text(const app::Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool HasControl(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

}  // namespace

std::string ManifestSuffix(const std::string& lang) {
  // Example: "" and "PL" give "", and "DE" gives "/DE".
  return lang.empty() || lang == "PL" ? std::string() : "/" + lang;
}

bool TakeManifest(const app::Json& answer, app::Json& upl_result, std::vector<std::string>& lines) {
  if (!answer.is_object() || answer.empty()) return false;
  auto upl = answer.find("UPL");
  auto files = answer.find("files");
  if (upl == answer.end() || !upl->is_boolean() || !upl->get<bool>()) return false;
  if (files == answer.end() || !files->is_array()) return false;
  app::Json manifest = answer;
  std::int64_t suma = 0;
  std::vector<std::string> debugLines;
  for (app::Json& file : manifest["files"]) {
    // A non-object entry becomes an empty object in the copy, so it contributes an empty name and
    // a size of 0.
    if (!file.is_object()) file = app::Json::object();
    debugLines.push_back(Text(file, "file"));
    debugLines.push_back(StampDate(connection::JsonInt(file, "stamp")));
    // The total drives the download's progress and its completion: a negative size would lower
    // it and a wrapped one would end the download early, so neither is taken.
    const std::int64_t size = FileSize(file);
    // __builtin_add_overflow stores the wrapped sum and reports the overflow; the early return
    // leaves both outputs unchanged.
    if (size < 0 || __builtin_add_overflow(suma, size, &suma)) return false;
  }
  manifest["suma"] = suma;
  upl_result = std::move(manifest);
  lines.insert(lines.end(), debugLines.begin(), debugLines.end());
  return true;
}

std::int64_t FileSize(const app::Json& file) { return connection::JsonInt(file, "size"); }

std::optional<std::string> ServerFileName(const std::string& file) {
  if (file.size() <= 6) return std::nullopt;
  // Example: "abcdefx/y" gives "x/y"; the first six characters are dropped without being checked.
  std::string name = file.substr(6);
  if (HasControl(name) || name.find(' ') != std::string::npos) return std::nullopt;
  for (char& c : name)
    if (c == '\\') c = '/';
  std::size_t start = 0;
  // `<=` lets a trailing empty element be visited too; only an element that is exactly "..", as in
  // "a/../b", refuses the name, while "..x" passes.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return std::nullopt;
    start = end + 1;
  }
  return name;
}

std::optional<std::string> DownloadFileName(const std::string& serverName) {
  std::string name = serverName;
  for (char& c : name)
    if (c == '\\') c = '/';
  const std::size_t slash = name.rfind('/');
  // Example: "a\b/c.gz" gives "c.gz", while "dir/" leaves "" and is refused.
  if (slash != std::string::npos) name = name.substr(slash + 1);
  if (!IsPlainFileName(name)) return std::nullopt;
  return name;
}

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || HasControl(name)) return false;
  return name.find_first_of("/\\:") == std::string::npos;
}

std::string StampDate(std::int64_t seconds) {
  using namespace std::chrono;
  // Days beyond the calendar's years would overflow its arithmetic; the line is only for reading.
  constexpr std::int64_t kFirst = -62135596800;  // 0001-01-01
  constexpr std::int64_t kLast = 253402300799;   // 9999-12-31 23:59:59
  seconds = std::clamp(seconds, kFirst, kLast);
  // floor rounds toward earlier days, so a negative time such as -1 gives 1969-12-31 rather than
  // 1970-01-01.
  const year_month_day day{floor<days>(sys_seconds{std::chrono::seconds{seconds}})};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

}  // namespace zunar::update
