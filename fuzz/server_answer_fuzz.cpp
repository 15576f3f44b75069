// libFuzzer target: a server answer's bytes through what the client does with them. The body is
// decoded and parsed; the lenient member readers read every member; the account answer, the
// product answer, the basket and the availability pages are built from it. Whatever arrives must
// end in a result or an empty one, never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/app/dane.h"
#include "core/connection/account_switches.h"
#include "core/connection/answer_decoding.h"
#include "core/connection/lenient_json.h"
#include "core/connection/request_envelope.h"
#include "core/connection/server_settings.h"
#include "core/documents/availability_page.h"
#include "core/documents/basket_page.h"
#include "core/documents/basket_tables.h"
#include "core/product/product_info.h"
#include "core/views/color_roles.h"

namespace {

using zunar::app::Json;

// Reads every member (and every member of nested objects, a few levels down) the lenient way.
void ReadAll(const Json& value, int depth) {
  using namespace zunar::connection;
  if (depth > 4) return;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      (void)JsonText(value, it.key());
      (void)JsonInt(value, it.key());
      (void)JsonBool(value, it.key());
      (void)OperationSucceeded(value, it.key());
      ReadAll(it.value(), depth + 1);
    }
  } else if (value.is_array()) {
    for (const Json& item : value) ReadAll(item, depth + 1);
  }
}

zunar::app::TDane& Dane() {
  static zunar::app::TDane dane("/nonexistent/zunar-fuzz/");
  return dane;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zunar;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const std::string text = connection::DecodeAnswerText(body);
  const Json answer = connection::ParseAnswer(text);
  ReadAll(answer, 0);
  for (const char* flag : {"ATH", "LDO", "DOS", "NFO", "sessionId"}) {
    (void)connection::OperationSucceeded(answer, flag);
    (void)connection::JsonText(answer, flag);
  }
  std::string session;
  connection::TakeSessionId(answer, session);

  connection::TServerSettings settings;
  std::string danekl;
  Json account = answer;
  account["ATH"] = true;  // reach the members, not only the refusal
  (void)connection::ApplyAccountAnswer(account, Dane(), settings, danekl, " magazyny: ");
  (void)connection::SwitchesOf(answer, true);

  (void)product::ReadDos2Answer(200, answer);
  if (answer.contains("productInfo")) (void)product::ParseProductInfo(answer["productInfo"]);

  const views::ColorRoles roles;
  documents::TBasketTables tables;
  auto noName = [](const std::string&) { return std::optional<std::string>(); };
  (void)documents::BuildBasketPage(answer, tables, noName, true, roles);
  (void)documents::BuildAvailabilityPage(answer, roles);
  return 0;
}
