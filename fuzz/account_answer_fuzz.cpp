// libFuzzer target: the authorisation's account answer ("/ATH/") and everything that reads the
// stored account afterwards. The body is decoded and parsed as every answer is and applied as the
// authorisation applies it (an answer that is not an object leaves {"ATH": false}); then the
// caption and status texts, the switches, the panel's display keys, the photo service, the
// catalogue's scrambling key and the TecDoc address are taken from it. Besides never crashing, the
// customer's password goes only to the order server's own address: a TecDoc or photo address the
// account names elsewhere never gets it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/app/dane.h"
#include "core/catalogue/xor_file.h"
#include "core/connection/account_switches.h"
#include "core/connection/answer_decoding.h"
#include "core/connection/authorisation.h"
#include "core/connection/caption.h"
#include "core/connection/lenient_json.h"
#include "core/connection/server_settings.h"
#include "core/product/panel_account.h"
#include "core/product/photos_and_description.h"
#include "core/vehicles/td_online_table.h"

namespace {

zunar::app::TDane& Dane() {
  static zunar::app::TDane dane("/nonexistent/zunar-fuzz/");
  return dane;
}

// Whether `url` is on the order server's address (the settings below): scheme, host and port,
// then "/".
bool OnOwnServer(std::string url) {
  for (char& c : url)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return url.rfind("https://127.0.0.1:8443/", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zunar;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const app::Json answer = connection::ParseAnswer(connection::DecodeAnswerText(body));

  app::TDane& dane = Dane();
  dane.kl_info_obj = app::Json{{"ATH", false}};
  dane.czykatalogowe = true;
  dane.czyceny = false;
  connection::TServerSettings settings;
  settings.dbfd_addr = "127.0.0.1:8443";
  settings.dbfd_cl = "000123";
  settings.dbfd_pp = "secret";
  std::string danekl;
  connection::TAccountSwitches switches;
  if (answer.is_object() && !answer.empty())
    switches = connection::ApplyAccountAnswer(answer, dane, settings, danekl, " magazyny: ");
  const app::Json& account = dane.kl_info_obj;

  (void)connection::Komunikat(account);
  (void)connection::SwitchesOf(account, dane.opony);
  (void)connection::CaptionLine(account, " magazyny: ");
  (void)connection::WindowCaption("Zunar2", danekl, "");
  (void)connection::JsonText(account, "start");
  (void)connection::JsonText(account, "home");

  product::TPanelAccount panel;
  product::ReadAccountDisplayKeys(account, panel);
  (void)product::TPhotoService::FromAccount(account).Address("a.jpg");

  // The catalogue tables are read with the account's key.
  const std::string key = catalogue::XorKeyFromAccountText(connection::JsonText(account, "xorstr"));
  std::string block(64, 'x');
  catalogue::XorScramble(block.data(), block.size(), 1000, key);

  // The TecDoc service the account names: a request there carries the password only when it is
  // the order server itself.
  if (!settings.tecdoc_url.empty()) {
    const std::string url = vehicles::TecdocRequestUrl(settings.tecdoc_url, "/TD/marki/");
    if (settings.BasicAuthFor(url) && !OnOwnServer(url)) std::abort();
  }
  if (settings.BasicAuthFor(product::TPhotoService::FromAccount(account).Address("a.jpg"))) std::abort();
  (void)switches;
  return 0;
}
