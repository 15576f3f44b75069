// TConfig: the small JSON configuration file "zunar2.cfg" beside the program.
//
// The file is loaded when the object is made and written back whole on request. Loading never
// fails: a missing, unreadable or malformed file gives an empty configuration. The file is read as
// text in the system ANSI code page (UTF-8 when it starts with a byte-order mark) and written as
// ASCII in the wire form (see wire_json.h). Because it holds the client's password it is written
// with owner-only permissions, through a temporary file that replaces it in one step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/app/wire_json.h"

namespace zunar::app {

class TConfig {
 public:
  // Loads `cfilename` if it exists.
  explicit TConfig(std::string cfilename);
  static std::unique_ptr<TConfig> Create(const std::string& cfilename) {
    return std::make_unique<TConfig>(cfilename);
  }
  // Does not save.
  ~TConfig();

  // The settings object, for direct access.
  Json& Params() { return fjson; }
  const Json& Params() const { return fjson; }

  // Lenient readers: a missing key, or a value of another type, reads as "" / 0 / false.
  std::string GetString(const std::string& key) const;
  std::int64_t GetInt(const std::string& key) const;
  bool GetBool(const std::string& key) const;
  bool Has(const std::string& key) const;
  // True when the object has no members at all (the client data must be asked for).
  bool Empty() const { return fjson.empty(); }

  void PutString(const std::string& key, const std::string& value);
  void PutInt(const std::string& key, std::int64_t value);
  void Delete(const std::string& key);

  // Replaces the file with the serialised settings. False on an I/O error (the in-memory object
  // keeps the change); `error` then names the file and the cause for the user (write_failure.h).
  bool WriteConfig(std::string* error = nullptr) const;

  const std::string& FileName() const { return ffilename; }

 private:
  void Load();
  Json fjson;
  std::string ffilename;
};

// The configuration of the normal instance, ".\zunar2.cfg"; lives from start-up to shutdown.
extern std::unique_ptr<TConfig> MainConfig;

// Configuration keys.
inline constexpr const char* kCfgServerAddress = "dbfd_adr";
inline constexpr const char* kCfgServerPort = "dbfd_port";
inline constexpr const char* kCfgClient = "dbfd_cl";
inline constexpr const char* kCfgPassword = "dbfd_pp";
inline constexpr const char* kCfgLangId = "langID";
inline constexpr const char* kCfgInvoiceFolder = "elfvpath";

}  // namespace zunar::app
