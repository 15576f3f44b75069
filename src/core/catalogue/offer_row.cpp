#include "core/catalogue/offer_row.h"

#include <charconv>
#include <cstdlib>

#include "core/catalogue/price_cipher.h"
#include "core/catalogue/value_routines.h"

namespace zunar::catalogue {
namespace {

std::string_view Bytes(std::string_view record, std::uint32_t offset, int width) {
  if (width <= 0 || offset >= record.size()) return {};
  return record.substr(offset, static_cast<std::size_t>(width));
}

std::string TrimmedRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return std::string(text.substr(0, end));
}

double NumberOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

bool LogicalOf(std::string_view text) {
  return !text.empty() && (text[0] == 'T' || text[0] == 't' || text[0] == 'Y' || text[0] == 'y');
}

}  // namespace

bool SameNumer(std::string_view a, std::string_view b) {
  auto trimmed = [](std::string_view n) {
    while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
    return n;
  };
  return trimmed(a) == trimmed(b);
}

double CatalogueGross(double net, double vat) { return vat < 1 ? net : vat / 100 * net + net; }

OfferRecordDecoder::OfferRecordDecoder(const DbfTable& table) {
  auto place = [&](const char* name) {
    const int i = table.FieldIndex(name);
    if (i < 0) return Place{};
    const DbfField& f = table.Fields()[static_cast<std::size_t>(i)];
    return Place{f.offset, f.width};
  };
  numer_ = place("NUMER");
  symbol_ = place("SYMBOL");
  s2_ = place("S2");
  nazwa_ = place("NAZWA");
  grupa_ = place("GRUPA");
  gr2_ = place("GR2");
  gr3_ = place("GR3");
  waluta_ = place("WALUTA");
  jm_ = place("JM");
  vat_ = place("VAT");
  ildec_ = place("ILDEC");
  tecidd_ = place("TECIDD");
  tecnum_ = place("TECNUM");
  zam_ = place("ZAM");
  promo_ = place("PROMO");
  otow_ = place("OTOW");
  new_ = place("NEW");
  photo_ = place("PHOTO");
  ckat_ = place("CKAT");
}

OfferRow OfferRecordDecoder::Decode(std::uint32_t recno, std::string_view record) const {
  auto text = [&](const Place& p) { return TrimmedRight(Bytes(record, p.offset, p.width)); };
  OfferRow row;
  row.recno = recno;
  row.NUMER = text(numer_);
  row.SYMBOL = text(symbol_);
  row.S2 = text(s2_);
  row.NAZWA = text(nazwa_);
  row.GRUPA = text(grupa_);
  row.GR2 = text(gr2_);
  row.GR3 = text(gr3_);
  row.WALUTA = text(waluta_);
  row.JM = text(jm_);
  row.TECIDD = text(tecidd_);
  row.TECNUM = text(tecnum_);
  // The stored price keeps its blanks: they are enciphered too.
  row.CKAT = std::string(Bytes(record, ckat_.offset, ckat_.width));
  row.VAT = NumberOf(Bytes(record, vat_.offset, vat_.width));
  row.ILDEC = static_cast<int>(NumberOf(Bytes(record, ildec_.offset, ildec_.width)));
  row.ZAM = LogicalOf(Bytes(record, zam_.offset, zam_.width));
  row.PROMO = LogicalOf(Bytes(record, promo_.offset, promo_.width));
  row.OTOW = LogicalOf(Bytes(record, otow_.offset, otow_.width));
  row.NEW = LogicalOf(Bytes(record, new_.offset, new_.width));
  row.PHOTO = LogicalOf(Bytes(record, photo_.offset, photo_.width));

  row.k_netto = DE3332541(row.CKAT);
  row.k_brutto = CatalogueGross(row.k_netto, row.VAT);
  row.NAZWAUTF = ToUtf(row.NAZWA);
  row.SYMBOLUTF = ToUtf(row.SYMBOL);
  return row;
}

}  // namespace zunar::catalogue
