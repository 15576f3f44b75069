#include "core/update/update_manifest.h"

#include <chrono>
#include <cstdio>

namespace zunar::update {

namespace {

std::int64_t Int(const app::Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end()) return 0;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_number()) return static_cast<std::int64_t>(it->get<double>());
  return 0;
}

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
  return lang.empty() || lang == "PL" ? std::string() : "/" + lang;
}

bool TakeManifest(const app::Json& answer, app::Json& upl_result, std::vector<std::string>& lines) {
  if (!answer.is_object() || answer.empty()) return false;
  auto upl = answer.find("UPL");
  auto files = answer.find("files");
  if (upl == answer.end() || !upl->is_boolean() || !upl->get<bool>()) return false;
  if (files == answer.end() || !files->is_array()) return false;
  upl_result = answer;
  std::int64_t suma = 0;
  for (app::Json& file : upl_result["files"]) {
    if (!file.is_object()) file = app::Json::object();
    lines.push_back(Text(file, "file"));
    lines.push_back(StampDate(Int(file, "stamp")));
    suma += Int(file, "size");
  }
  upl_result["suma"] = suma;
  return true;
}

std::optional<std::string> ServerFileName(const std::string& file) {
  if (file.size() <= 6) return std::nullopt;
  std::string name = file.substr(6);
  if (HasControl(name) || name.find(' ') != std::string::npos) return std::nullopt;
  for (char& c : name)
    if (c == '\\') c = '/';
  std::size_t start = 0;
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
  const year_month_day day{floor<days>(sys_seconds{std::chrono::seconds{seconds}})};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

}  // namespace zunar::update
