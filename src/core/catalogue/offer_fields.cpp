#include "core/catalogue/offer_fields.h"

#include "core/catalogue/price_cipher.h"
#include "core/catalogue/value_routines.h"

namespace zunar::catalogue {

double GrossPrice(double net, double vat) { return vat < 1 ? net : vat / 100 * net + net; }

void CalcOfferFields(DbfDataset& offer) {
  const double net = DE3332541(offer.FieldRaw("CKAT"));
  offer.SetCalc(kNetPriceField, net);
  offer.SetCalc(kGrossPriceField, GrossPrice(net, offer.FieldNumber("VAT")));
  offer.SetCalc(kNameUtfField, ToUtf(offer.FieldText("NAZWA")));
  offer.SetCalc(kSymbolUtfField, ToUtf(offer.FieldText("SYMBOL")));
}

}  // namespace zunar::catalogue
