// What of the account shapes the information panel and the order dialog.
#pragma once

#include <string>

#include "core/app/wire_json.h"

namespace zunar::product {

struct TPanelAccount {
  bool czykatalogowe = true;   // show catalogue prices
  bool czyceny = false;        // show the customer's prices (and deposits)
  bool allmg = false;          // offer the all-warehouses view
  std::string defwaluta;       // currency when an answer names none
  bool dispGr2 = false;        // account key "DispGr2" is 1: show GR2
  bool dispGr3 = false;        // "DispGr3" is 1: show GR3
  bool termDispSymbA = false;  // "TermDispSymbA" is 1: show the further symbols of nsoryg.dbf
  bool zamRodzDok = false;     // "zam_rodz_dok" is true: the order dialog offers the document kind
  std::string mglist;          // the account's warehouses, comma-separated
  std::string md;              // the default warehouse, "" when none
};

// Reads "DispGr2", "DispGr3", "TermDispSymbA" (exactly 1) and "zam_rodz_dok" (true) of the account
// object `kl_info_obj` into `account`; the other members are the session flags the authorisation
// set and are filled by the caller.
void ReadAccountDisplayKeys(const app::Json& kl_info_obj, TPanelAccount& account);

}  // namespace zunar::product
