#include "core/connection/version_check.h"

#include <algorithm>
#include <cctype>

#include "core/app/debug_log.h"
#include "core/app/log.h"
#include "core/connection/lenient_json.h"
#include "core/connection/server_call.h"
#include "platform/async_call.h"
#include "platform/main_thread.h"
#include "platform/translate.h"

namespace zunar::connection {
namespace {

std::string NoConnectionMessage() {
  return platform::translate("TMainForm", "Brak połączenia z serwerem i autoryzacji użytkownika.");
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

TVersionInfo ReadVersionAnswer(const app::Json& answer) {
  return {JsonText(answer, "ver"), Upper(JsonText(answer, "md5")), JsonText(answer, "sig")};
}

TVersionCheckResult AsyncSqlCall_ver(const TServerSettings& settings, TVersionInfo& version) {
  TVersionCheckResult result;
  platform::RunInMainThreadSection([&] {
    TAnswer answer = GetRequest(settings, Endpoint::Version, {}, AnswerEcho::None);
    result.status = answer.status;
    if (answer.Failed()) {
      result.failed = true;
      result.message = NoConnectionMessage();
      return;
    }
    std::string_view text = answer.text;  // without the last line end: no empty line in the log
    if (text.ends_with("\r\n")) text.remove_suffix(2);
    app::toLog(std::string(text));
    if (answer.object.empty()) return;
    version = ReadVersionAnswer(answer.object);
    app::toLog("AsyncSqlCall_Ver:" + version.remwersja);
  });
  return result;
}

TInitConfigResult Init_Config(const app::TConfig& config, const std::string& password,
                              TServerSettings& settings, TVersionInfo& version) {
  TInitConfigResult result;
  if (!BuildServerSettings(config, password, settings)) return result;
  result.configured = true;
  app::debug("AsyncSqlCall_Ver:Start", true);
  auto call = platform::StartAsync<TVersionCheckResult>(
      [&settings, &version] { return AsyncSqlCall_ver(settings, version); });
  platform::WaitPumpingEvents(call);
  app::debug("AsyncSqlCall_Ver:Stop", true);
  if (auto checked = call.Result()) {
    result.version = std::move(*checked);
  } else {  // the routine ended by an exception: nothing stored, the user is told as for 500
    result.version.status = kTransportFailureStatus;
    result.version.failed = true;
    result.version.message = NoConnectionMessage();
  }
  return result;
}

}  // namespace zunar::connection
