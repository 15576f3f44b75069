#include "server/interim_source.h"

#include <cstdio>
#include <random>

namespace zunar::server {

catalogue::CatalogueSource InterimCatalogueSource(std::size_t products, std::uint64_t seed) {
  catalogue::CatalogueSource s;
  std::mt19937_64 rng(seed);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  s.warehouses = {{"01", "Warszawa Centrala", "T", "24h", "22 000 00 01", "wawa@zunar.example"},
                  {"02", "Kraków", "N", "24h", "12 000 00 02", "krakow@zunar.example"},
                  {"03", "Poznań", "N", "48h", "61 000 00 03", "poznan@zunar.example"},
                  {"04", "Gdańsk", "N", "48h", "58 000 00 04", "gdansk@zunar.example"}};
  s.parentGroups = {{"1", "Układ hamulcowy"}, {"2", "Filtry"}, {"3", "Elektryka"}, {"4", "Zawieszenie"}};
  s.groups = {{"HTA", "Tarcze hamulcowe", "1"}, {"HKL", "Klocki hamulcowe", "1"}, {"FOL", "Filtry oleju", "2"},
              {"FPO", "Filtry powietrza", "2"},  {"EAK", "Akumulatory", "3"},      {"EZA", "Świece zapłonowe", "3"},
              {"ZAM", "Amortyzatory", "4"},      {"ZWA", "Wahacze", "4"},          {"INN", "Pozostałe", ""}};
  struct Kind {
    const char* group;
    const char* name;
    const char* maker;
    double price;
  };
  const Kind kinds[] = {{"HTA", "Tarcza hamulcowa przednia", "BREMBO", 189.0},
                        {"HKL", "Klocki hamulcowe przód", "TRW", 129.0},
                        {"FOL", "Filtr oleju", "MANN", 24.5},
                        {"FPO", "Filtr powietrza", "BOSCH", 39.9},
                        {"EAK", "Akumulator 74Ah 680A", "VARTA", 459.0},
                        {"EZA", "Świeca zapłonowa", "NGK", 18.9},
                        {"ZAM", "Amortyzator tylny gazowy", "SACHS", 219.0},
                        {"ZWA", "Wahacz przedni lewy", "LEMFÖRDER", 264.0},
                        {"INN", "Pióro wycieraczki 600 mm", "VALEO", 42.0}};
  const char* models[] = {"Golf IV", "Octavia II", "Astra H", "Focus II", "Corolla E12", "Megane II"};
  for (size_t i = 0; i < products; ++i) {
    const Kind& k = kinds[i % 9];
    catalogue::SourceProduct p;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%06zu", i + 1);
    p.numer = buf;
    p.symbol = std::string(k.maker).substr(0, 3) + "-" + std::to_string(10000 + pick(89999));
    p.nazwa = std::string(k.name) + " " + k.maker + " " + models[pick(6)];
    p.grupa = k.group;
    p.waluta = "PLN";
    p.jm = "szt";
    p.vat = 23;
    p.cena = k.price * (0.8 + static_cast<double>(pick(40)) / 100.0);
    p.tecidd = std::to_string(10 + i % 9);
    p.tecnum = p.symbol;
    p.zam = i % 4 == 0;
    p.otow = p.photo = i % 3 != 2;
    s.products.push_back(p);
    if (i % 4 == 0 && i + 9 < products) {
      std::snprintf(buf, sizeof buf, "%06zu", i + 10);
      s.replacements.push_back({"1", "0", p.numer, buf});
    }
  }
  s.vehicles = {{"00001", "0", 0, "VOLKSWAGEN", "", "", "", "", "", ""},
                {"00002", "00001", 1, "GOLF IV         1997.08-2005.06", "", "", "", "", "", ""},
                {"00003", "00002", 2, "1.9 TDI         1997.08-2005.06", "4", "2", "66", "90", "1896", "AGR"},
                {"00004", "00002", 2, "1.6             1997.08-2000.06", "4", "2", "74", "100", "1595", "AKL"}};
  for (size_t i = 0; i < products; i += 3) {
    s.vehicleLinks.push_back({s.products[i].numer, "00001", "00002", i % 2 ? "00003" : ""});
  }
  s.updatetime = "2024-01-01 00:00:00";
  return s;
}

}  // namespace zunar::server
