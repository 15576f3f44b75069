// The server settings and the version check, made while the main window is created.
#pragma once

#include <string>

#include "core/app/config.h"
#include "core/app/wire_json.h"
#include "core/connection/server_settings.h"

namespace zunar::connection {

// The server's version file: the program it offers and the checksum of "update.zip".
struct TVersionInfo {
  std::string remwersja;  // "ver"; empty when the check failed (start-up then skips the comparison)
  std::string rem_md5;    // "md5", upper-cased
  std::string rem_sig;    // "sig", the signature of a signed update, as sent
};

// Reads the version file's answer: "ver" and "sig" as sent, "md5" upper-cased; members that are
// missing read as "".
TVersionInfo ReadVersionAnswer(const app::Json& answer);

struct TVersionCheckResult {
  int status = 0;
  // The server could not be reached (404 or 500): the message box is to show `message` under
  // " Informacja ".
  bool failed = false;
  std::string message;  // translated "Brak połączenia z serwerem i autoryzacji użytkownika."
};

// The routine: GET "/version.json", the whole exchange inside a main-thread section. The answer
// text goes to "run.log", and for a non-empty object "AsyncSqlCall_Ver:" + its "ver" too.
TVersionCheckResult AsyncSqlCall_ver(const TServerSettings& settings, TVersionInfo& version);

struct TInitConfigResult {
  bool configured = false;       // false: the configuration is empty; nothing else was done
  TVersionCheckResult version;   // the version check, when configured
};

// `Init_Config`: builds the server settings from the configuration and `password` (the stored
// password, see LoadPassword) and runs the version check between "AsyncSqlCall_Ver:Start" and
// "AsyncSqlCall_Ver:Stop" in "run.log", waiting with the event pump. With an empty configuration
// nothing is done.
TInitConfigResult Init_Config(const app::TConfig& config, const std::string& password,
                              TServerSettings& settings, TVersionInfo& version);

}  // namespace zunar::connection
