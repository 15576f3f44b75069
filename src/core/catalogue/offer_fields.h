// The calculated fields of the offer datasets, set for every record they read:
//   k_netto   DE3332541(CKAT), the catalogue net price
//   k_brutto  k_netto when VAT is below 1, else VAT / 100 * k_netto + k_netto
//   NAZWAUTF  ToUtf(NAZWA)
//   SYMBOLUTF ToUtf(SYMBOL)
#pragma once

#include "core/catalogue/dbf_dataset.h"

namespace zunar::catalogue {

inline constexpr const char* kNetPriceField = "k_netto";
inline constexpr const char* kGrossPriceField = "k_brutto";
inline constexpr const char* kNameUtfField = "NAZWAUTF";
inline constexpr const char* kSymbolUtfField = "SYMBOLUTF";

double GrossPrice(double net, double vat);

// OnCalcFields of BAZA_OFERTA and BAZA_OFERTA_TEMP.
void CalcOfferFields(DbfDataset& offer);

}  // namespace zunar::catalogue
