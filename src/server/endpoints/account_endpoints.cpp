// "/ATH/" (the account object) and "/version.json" (the program version the server offers).
#include "build_info.h"
#include "server/endpoints/order_server.h"
#include "server/world/update_files.h"

namespace zunar::server {

// Builds the "/ATH/" answer from the customer that Identify has already loaded and checked, so
// call.customer is set here. Shop addresses come from addresses_; xorstr, photo_user and
// photo_pass are read from the settings table, and any missing key gives an empty string.
nlohmann::json OrderServer::Authorise(const Call& call) {
  const CustomerAccount& c = *call.customer;
  nlohmann::json a = nlohmann::json::object();
  a["ATH"] = true;
  a["komunikat"] = "";
  a["nazwa"] = c.nazwa;
  a["nazwa2"] = c.nazwa2;
  a["mglist"] = c.MglistText();
  a["stany"] = c.stany;
  a["md"] = c.md;
  // The tecdoc address is sent only when the account's flag is set; otherwise the member holds an
  // empty string, not null.
  a["tecdoc"] = c.tecdoc ? addresses_.tecdoc : std::string();
  a["tree"] = 1;
  a["gtowarowe"] = c.gtowarowe;
  a["elfvD"] = c.elfvD;
  a["allmg"] = c.allmg;
  a["czyceny"] = c.czyceny;
  a["hideceny"] = c.hideceny;
  a["jezyki"] = c.jezyki;
  a["opony"] = c.opony;
  a["waluta"] = c.waluta;
  a["start"] = addresses_.base + "/start/";
  a["home"] = addresses_.base + "/home/";
  a["zam_rodz_dok"] = c.zamRodzDok;
  a["DispGr2"] = c.dispGr2;
  a["DispGr3"] = c.dispGr3;
  a["TermDispSymbA"] = c.termDispSymbA;
  a["xorstr"] = Setting(call.db, "xorstr");
  a["photo_www"] = addresses_.photoWww;
  a["photo_user"] = Setting(call.db, "photo_user");
  a["photo_pass"] = Setting(call.db, "photo_pass");
  return a;
}

// Served by GET /version.json with no customer check (see Register). The ver and md5 members are
// always present, and a missing update_md5 setting becomes an empty string.
nlohmann::json OrderServer::VersionFile() {
  nlohmann::json file = {{"ver", AnnouncedProgramVersion(Db())}, {"md5", Setting(Db(), "update_md5")}};
  // A signed program carries its signature; clients without the wholesaler's key ignore it.
  const std::string signature = Setting(Db(), "update_sig");
  if (!signature.empty()) file["sig"] = signature;
  return file;
}

}  // namespace zunar::server
