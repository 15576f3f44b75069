#include "core/product/panel_account.h"

#include "core/product/answer_fields.h"

namespace zunar::product {

void ReadAccountDisplayKeys(const app::Json& kl_info_obj, TPanelAccount& account) {
  account.dispGr2 = MemberInt(kl_info_obj, "DispGr2") == 1;
  account.dispGr3 = MemberInt(kl_info_obj, "DispGr3") == 1;
  account.termDispSymbA = MemberInt(kl_info_obj, "TermDispSymbA") == 1;
  account.zamRodzDok = FlagTrue(kl_info_obj, "zam_rodz_dok");
}

}  // namespace zunar::product
