#include "core/app/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "core/app/relaxed_json.h"
#include "core/app/write_failure.h"
#include "platform/code_page.h"
#include "platform/write_all.h"

namespace zunar::app {

std::unique_ptr<TConfig> MainConfig;

// People edit the file by hand: it is parsed leniently (relaxed_json.h), in the system's text code
// page (UTF-8 on Linux), and "langID" given as text counts as the number.

namespace {

std::string ParentFolder(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

using platform::WriteAll;

}  // namespace

TConfig::TConfig(std::string cfilename) : fjson(Json::object()), ffilename(std::move(cfilename)) {
  Load();
}

TConfig::~TConfig() { fjson.clear(); }

void TConfig::Load() {
  try {
    std::ifstream in(ffilename, std::ios::binary);
    if (!in) return;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is text in the system's code page; a byte-order mark says UTF-8 instead.
    const bool utf8 = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
    fjson = ParseRelaxedJsonObject(utf8 ? bytes : platform::SystemTextToUtf8(bytes));
  } catch (...) {
    fjson = Json::object();  // loading never fails visibly
  }
}

std::string TConfig::GetString(const std::string& key) const {
  auto it = fjson.find(key);
  if (it == fjson.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

std::int64_t TConfig::GetInt(const std::string& key) const {
  auto it = fjson.find(key);
  return it == fjson.end() ? 0 : JsonInteger(*it);  // "langID": "1033" counts too
}

bool TConfig::GetBool(const std::string& key) const {
  auto it = fjson.find(key);
  return it != fjson.end() && it->is_boolean() && it->get<bool>();
}

bool TConfig::Has(const std::string& key) const { return fjson.contains(key); }

void TConfig::PutString(const std::string& key, const std::string& value) { fjson[key] = value; }

void TConfig::PutInt(const std::string& key, std::int64_t value) { fjson[key] = value; }

void TConfig::Delete(const std::string& key) { fjson.erase(key); }

bool TConfig::WriteConfig(std::string* error) const {
  const std::string text = ToWireJson(fjson);  // pure ASCII, so already in the ANSI code page
  // The cause in the user's words (a full disk above all), for the message the window shows.
  const auto fail = [&] {
    if (error) *error = ffilename + ": " + WriteFailureText(errno);
    return false;
  };

  // Write a temporary file beside the target, owner-only from the start (it holds the password),
  // and move it over the target in one step so a failed save never leaves half a file.
  std::string tempPath = ParentFolder(ffilename) + "/.zunar2.cfg.XXXXXX";
  int fd = ::mkstemp(tempPath.data());
  if (fd < 0) return fail();
  if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !WriteAll(fd, text) || ::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    ::unlink(tempPath.c_str());
    errno = saved;
    return fail();
  }
  if (::close(fd) != 0) {
    int saved = errno;
    ::unlink(tempPath.c_str());
    errno = saved;
    return fail();
  }
  if (::rename(tempPath.c_str(), ffilename.c_str()) != 0) {
    int saved = errno;
    ::unlink(tempPath.c_str());
    errno = saved;
    return fail();
  }
  return true;
}

}  // namespace zunar::app
