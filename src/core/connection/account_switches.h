// The account answer of the authorisation and what it switches on in the client.
#pragma once

#include <string>

#include "core/app/dane.h"
#include "core/app/wire_json.h"
#include "core/connection/server_settings.h"

namespace zunar::connection {

// What the main window shows or enables for the account (the windows apply it).
struct TAccountSwitches {
  bool verified = false;              // "ATH" was true
  bool tecdoc = false;                // TecDoc section and header picture shown; false: the panel's
                                      // "TecDoc dane towaru" button hidden and the panel shorter
  bool wgPojazdow = false;            // "Wg pojazdów" enabled
  bool grupyTowarowe = false;         // "Grupy towarowe" enabled ("gtowarowe" > 1)
  bool fakturaElektroniczna = false;  // the invoice list's "Faktura elektroniczna" button visible
  bool cenyKatalogowe = true;         // the offer grid's net and gross columns (3 and 4) visible
  bool jezyki = false;                // "Zmień język programu" visible
  bool katalogOpon = false;           // "Katalog opon" enabled
};

// The caption line: "   " + "nazwa" (trimmed) + " " + "nazwa2" (trimmed) + "  " + `magazyny`
// (the translated " magazyny: ") + "mglist" as received.
std::string CaptionLine(const app::Json& account, const std::string& magazyny);

// Applies a verified account answer (its "ATH" is true) to the session state: stores it as
// `kl_info_obj` with "tree" := 1, sets mglist, stany, md, allmg, czykatalogowe, czyceny, opony and
// walutka of `dane`, tecdoc_url of `settings` and `danekl`. Members of a wrong type read as absent
// (see lenient_json.h). Returns the switches. An answer whose "ATH" is not the boolean true is
// stored as it is and switches nothing.
TAccountSwitches ApplyAccountAnswer(app::Json answer, app::TDane& dane, TServerSettings& settings,
                                    std::string& danekl, const std::string& magazyny);

// The switches of an account object as stored (`kl_info_obj`), for a window made after the
// authorisation. "Katalog opon" follows `opony`, which the opening of the catalogue may set too.
TAccountSwitches SwitchesOf(const app::Json& kl_info_obj, bool opony);

}  // namespace zunar::connection
