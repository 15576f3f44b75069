// One product of the offer as the grid, the information panel and the order dialog read it: the
// fields of a noferta.dbf (or temp.baz) record and the values computed for every record read.
//
//   k_netto    DE3332541(CKAT), the unscrambled catalogue net price
//   k_brutto   k_netto when VAT is below 1, otherwise VAT / 100 x k_netto + k_netto
//   NAZWAUTF   ToUtf(NAZWA)
//   SYMBOLUTF  ToUtf(SYMBOL)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/catalogue/dbf_table.h"

namespace zunar::catalogue {

struct OfferRow {
  std::uint32_t recno = 0;  // record number in the table (1-based), 0 for no record

  // Text fields as stored (single-byte catalogue text), trailing blanks removed.
  std::string NUMER, SYMBOL, S2, NAZWA, GRUPA, GR2, GR3, WALUTA, JM, TECIDD, TECNUM, CKAT;
  double VAT = 0;
  int ILDEC = 0;
  bool ZAM = false, PROMO = false, OTOW = false, NEW = false, PHOTO = false;

  // Computed.
  double k_netto = 0;
  double k_brutto = 0;
  std::string NAZWAUTF;
  std::string SYMBOLUTF;
};

// Whether two NUMER texts name the same product: the table stores a number padded with blanks to
// its field's width, and other windows pass it with or without them.
bool SameNumer(std::string_view a, std::string_view b);

// The catalogue gross price of a net price and a VAT rate in percent.
double CatalogueGross(double net, double vat);

// Reads offer records of one table: the field places are looked up once. Fields the table lacks
// read as empty, so a table of another layout gives empty rows rather than an error.
class OfferRecordDecoder {
 public:
  explicit OfferRecordDecoder(const DbfTable& table);

  // Decodes a whole record buffer (deletion flag first) of record `recno`.
  OfferRow Decode(std::uint32_t recno, std::string_view record) const;

 private:
  struct Place {
    std::uint32_t offset = 0;
    int width = 0;  // 0: the table lacks the field
  };
  Place numer_, symbol_, s2_, nazwa_, grupa_, gr2_, gr3_, waluta_, jm_, vat_, ildec_, tecidd_, tecnum_, zam_,
      promo_, otow_, new_, photo_, ckat_;
};

}  // namespace zunar::catalogue
