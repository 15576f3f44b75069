// "/DOZ/": the products that can replace the current one, with prices and stock, shown in the
// replacements window TFormZAM. Each row offers "Wybierz" (the offer jumps to the replacement,
// action "ACT:DO_SEL//" + number + "//") and "Zamów" (the order dialog for it, "ACT:DO_ZAM//...").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/app/wire_json.h"
#include "core/catalogue/search_results.h"
#include "core/connection/server_settings.h"
#include "core/views/color_roles.h"

namespace zunar::product {

struct TReplacement {
  std::string uni;     // product number
  std::string symbol;
  std::string nazwa;
  std::string waluta;
  int vat = 0;
  std::string stan;
  double cena = 0;     // the first "mg" element's "cena" (0 when missing or not a number)
};

// The members of "dane" besides the credentials: "langid" and, for a number that is not blank,
// "uni".
app::Json DozMembers(const std::string& langid, const std::string& numer);

// The entries of an answer: nullopt unless it is not empty and "DOZ" is true.
std::optional<std::vector<TReplacement>> ReadDozAnswer(const app::Json& answer);

// Gross price of a replacement: net, plus vat / 100 x net when the rate is at least 1.
double ReplacementGross(double net, int vat);

// The page: a row for every replacement that `offer` finds in noferta.dbf (the others are left
// out). `czyceny` off shows "&nbsp;&nbsp;" in both price cells; a blank "waluta" shows `defwaluta`.
std::string ReplacementsPage(const std::vector<TReplacement>& replacements, const catalogue::OfferRecordLookup& offer,
                             bool czyceny, const std::string& defwaluta, const views::ColorRoles& roles);

// The call for `numer`: returns the answer's entries, or nullopt when the view stays empty.
std::optional<std::vector<TReplacement>> AsyncSqlCall_DOZ(const connection::TServerSettings& settings,
                                                          const std::string& numer);

}  // namespace zunar::product
