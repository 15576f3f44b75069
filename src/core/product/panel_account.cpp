#include "core/product/panel_account.h"

#include "core/connection/lenient_json.h"

namespace zunar::product {

void ReadAccountDisplayKeys(const app::Json& kl_info_obj, TPanelAccount& account) {
  account.dispGr2 = connection::JsonInt(kl_info_obj, "DispGr2") == 1;
  account.dispGr3 = connection::JsonInt(kl_info_obj, "DispGr3") == 1;
  account.termDispSymbA = connection::JsonInt(kl_info_obj, "TermDispSymbA") == 1;
  account.zamRodzDok = connection::OperationSucceeded(kl_info_obj, "zam_rodz_dok");
}

}  // namespace zunar::product
