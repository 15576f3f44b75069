#include "ui/product/ordering_context.h"

namespace zunar::ui {

product::TPanelAccount PanelAccountOf(const app::TDane& dane) {
  product::TPanelAccount account;
  account.czykatalogowe = dane.czykatalogowe;
  account.czyceny = dane.czyceny;
  account.allmg = dane.allmg;
  account.defwaluta = dane.walutka.empty() ? dane.defwaluta : dane.walutka;
  account.mglist = dane.mglist;
  account.md = dane.md;
  product::ReadAccountDisplayKeys(dane.kl_info_obj, account);
  return account;
}

}  // namespace zunar::ui
