// GenerateCatalogueSource: a deterministic synthetic offer of an auto-parts wholesaler.
//
// Everything comes from one splitmix64 stream seeded with `seed`, so the same (products, seed)
// gives the same data set everywhere. The first group ("Filtry oleju") receives every 20th product,
// so a catalogue of a million products has a group of 50,000 for the group filter benchmark.
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "core/catalogue/source_data.h"

namespace zunar::catalogue {
namespace {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed ^ 0x5A0A2C1B3D4E5F60ull) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t n) { return n ? static_cast<std::size_t>(Next() % n) : 0; }
  bool Chance(int percent) { return Below(100) < static_cast<std::size_t>(percent); }
  template <typename T>
  const T& Pick(const std::vector<T>& v) { return v[Below(v.size())]; }

 private:
  std::uint64_t state_;
};

struct GroupDef {
  const char* symbol;
  const char* name;
  const char* base;                   // singular product name
  std::vector<std::string> variants;  // what follows the base name
  const char* jm;
  bool vehicleParts;                  // linked to vehicles
  char tyreSeason;                    // 'L', 'Z', 'C' for tyres, else 0
};

struct ParentDef {
  const char* name;
  std::vector<GroupDef> groups;
};

const std::vector<ParentDef>& Parents() {
  static const std::vector<ParentDef> parents = {
      {"Filtry",
       {{"FO", "Filtry oleju", "Filtr oleju", {"", "wkład", "puszkowy", "z uszczelką"}, "szt", true, 0},
        {"FP", "Filtry powietrza", "Filtr powietrza", {"", "stożkowy", "panelowy"}, "szt", true, 0},
        {"FPA", "Filtry paliwa", "Filtr paliwa", {"", "diesel", "benzyna", "z podgrzewaczem"}, "szt", true, 0},
        {"FK", "Filtry kabinowe", "Filtr kabinowy", {"", "węglowy", "przeciwpyłkowy"}, "szt", true, 0}}},
      {"Układ hamulcowy",
       {{"KH", "Klocki hamulcowe", "Klocki hamulcowe", {"przód", "tył", "przód z czujnikiem"}, "kpl", true, 0},
        {"TH", "Tarcze hamulcowe", "Tarcza hamulcowa", {"przód wentylowana", "tył pełna", "przód nacinana"}, "szt", true, 0},
        {"SZH", "Szczęki hamulcowe", "Szczęki hamulcowe", {"tył", "ręcznego"}, "kpl", true, 0},
        {"PH", "Przewody hamulcowe", "Przewód hamulcowy", {"elastyczny przód", "elastyczny tył"}, "szt", true, 0},
        {"ZH", "Zaciski hamulcowe", "Zacisk hamulcowy", {"przód lewy", "przód prawy", "tył lewy", "tył prawy"}, "szt", true, 0}}},
      {"Zawieszenie",
       {{"AM", "Amortyzatory", "Amortyzator", {"przód gazowy", "tył gazowy", "tył olejowy"}, "szt", true, 0},
        {"SP", "Sprężyny", "Sprężyna zawieszenia", {"przód", "tył"}, "szt", true, 0},
        {"WA", "Wahacze", "Wahacz", {"przód lewy", "przód prawy", "dolny", "górny"}, "szt", true, 0},
        {"LS", "Łączniki stabilizatora", "Łącznik stabilizatora", {"przód", "tył"}, "szt", true, 0},
        {"LK", "Łożyska kół", "Łożysko koła", {"przód z piastą", "tył", "zestaw"}, "kpl", true, 0}}},
      {"Układ zapłonowy",
       {{"SWZ", "Świece zapłonowe", "Świeca zapłonowa", {"niklowa", "platynowa", "irydowa"}, "szt", true, 0},
        {"SWR", "Świece żarowe", "Świeca żarowa", {"", "ceramiczna"}, "szt", true, 0},
        {"CZ", "Cewki zapłonowe", "Cewka zapłonowa", {"", "ołówkowa"}, "szt", true, 0}}},
      {"Oświetlenie",
       {{"ZAR", "Żarówki", "Żarówka", {"H1 12V 55W", "H4 12V 60/55W", "H7 12V 55W", "W5W 12V 5W", "P21W 12V 21W"}, "szt", false, 0},
        {"REF", "Reflektory", "Reflektor", {"lewy", "prawy"}, "szt", true, 0}}},
      {"Układ chłodzenia",
       {{"CHL", "Chłodnice", "Chłodnica", {"wody", "klimatyzacji", "oleju"}, "szt", true, 0},
        {"PW", "Pompy wody", "Pompa wody", {"", "z uszczelką"}, "szt", true, 0},
        {"TER", "Termostaty", "Termostat", {"", "z obudową"}, "szt", true, 0}}},
      {"Napęd i rozrząd",
       {{"SPR", "Zestawy sprzęgieł", "Zestaw sprzęgła", {"", "z łożyskiem"}, "kpl", true, 0},
        {"PR", "Paski rozrządu", "Pasek rozrządu", {"", "zestaw z pompą wody"}, "szt", true, 0},
        {"PK", "Paski wielorowkowe", "Pasek wielorowkowy", {"6PK1200", "5PK1100", "4PK850"}, "szt", true, 0},
        {"ROL", "Rolki napinające", "Rolka napinacza", {"", "prowadząca"}, "szt", true, 0}}},
      {"Elektryka",
       {{"AKU", "Akumulatory", "Akumulator", {"12V 44Ah", "12V 60Ah", "12V 74Ah", "12V 95Ah"}, "szt", false, 0},
        {"ALT", "Alternatory", "Alternator", {"", "regenerowany"}, "szt", true, 0},
        {"WYC", "Wycieraczki", "Pióro wycieraczki", {"400 mm", "530 mm", "600 mm", "komplet"}, "szt", false, 0}}},
      {"Opony",
       {{"OPL", "Opony letnie", "Opona letnia", {""}, "szt", false, 'L'},
        {"OPZ", "Opony zimowe", "Opona zimowa", {""}, "szt", false, 'Z'},
        {"OPC", "Opony całoroczne", "Opona całoroczna", {""}, "szt", false, 'C'}}},
      {"Chemia i akcesoria",
       {{"OL", "Oleje silnikowe", "Olej silnikowy", {"5W30 1 l", "5W30 4 l", "5W40 5 l", "10W40 4 l"}, "szt", false, 0},
        {"PL", "Płyny eksploatacyjne", "Płyn", {"hamulcowy DOT4 0,5 l", "chłodniczy G12 1 l", "do spryskiwaczy zimowy 5 l"}, "szt", false, 0},
        {"K", "Kosmetyki", "Kosmetyk", {"wosk", "szampon", "odświeżacz"}, "szt", false, 0}}},
  };
  return parents;
}

const std::vector<std::string> kMakers = {"KORVAN", "TARPOL", "ELMAX", "BRZEGMOT", "AUTOSTAL", "POLFILTR", "HAMEX",
                                          "DROGMET", "WIRAX", "LUMIAR", "SILVANO", "NORDTECH"};
const std::vector<std::string> kMakerPrefix = {"KRV", "TRP", "ELX", "BRZ", "AST", "PF", "HMX", "DGM", "WRX", "LUM", "SLV", "NT"};
const std::vector<std::string> kOeSources = {"VW", "OPEL", "FORD", "TOYOTA", "RENAULT", "FIAT", "SKODA", "BMW", "PEUGEOT"};

struct ModelDef {
  const char* name;
  int from, to;
};
struct MakeDef {
  const char* name;
  std::vector<ModelDef> models;
};
const std::vector<MakeDef>& Makes() {
  static const std::vector<MakeDef> makes = {
      {"VOLKSWAGEN", {{"GOLF IV", 1997, 2005}, {"GOLF V", 2003, 2009}, {"PASSAT B5", 1996, 2005}, {"POLO IV", 2001, 2009}}},
      {"OPEL", {{"ASTRA G", 1998, 2005}, {"ASTRA H", 2004, 2010}, {"CORSA C", 2000, 2006}, {"VECTRA C", 2002, 2008}}},
      {"SKODA", {{"OCTAVIA I", 1996, 2010}, {"OCTAVIA II", 2004, 2013}, {"FABIA I", 1999, 2008}}},
      {"FORD", {{"FOCUS I", 1998, 2004}, {"FOCUS II", 2004, 2011}, {"MONDEO III", 2000, 2007}}},
      {"TOYOTA", {{"COROLLA E12", 2001, 2007}, {"YARIS I", 1999, 2005}, {"AVENSIS T25", 2003, 2008}}},
      {"FIAT", {{"PUNTO II", 1999, 2010}, {"PANDA II", 2003, 2012}, {"SEICENTO", 1998, 2010}}},
      {"RENAULT", {{"CLIO II", 1998, 2005}, {"MEGANE II", 2002, 2008}, {"LAGUNA II", 2001, 2007}}},
      {"PEUGEOT", {{"206", 1998, 2009}, {"307", 2000, 2008}, {"406", 1995, 2004}}},
  };
  return makes;
}

struct EngineDef {
  const char* name;
  const char* cyl;
  const char* zaw;
  int kw;
  const char* ccm;
  const char* kod;
};
const std::vector<EngineDef> kEngines = {
    {"1.4 16V", "4", "16", 55, "1390", "AXP"}, {"1.6", "4", "8", 74, "1595", "AKL"},
    {"1.9 TDI", "4", "8", 66, "1896", "AGR"},  {"2.0", "4", "8", 85, "1984", "APK"},
    {"1.2", "3", "6", 40, "1198", "AWY"},      {"1.8 T", "4", "20", 110, "1781", "AUM"},
    {"2.0 HDI", "4", "8", 66, "1997", "RHY"},  {"1.5 dCi", "4", "8", 60, "1461", "K9K"}};

std::string Period(int from, int to, Random& r) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d.%02d-%04d.%02d", from, static_cast<int>(1 + r.Below(12)), to,
                static_cast<int>(1 + r.Below(12)));
  return buf;  // 15 characters
}

std::string Numer(std::size_t ordinal) {
  char buf[16];
  if (ordinal < 1000000) {
    std::snprintf(buf, sizeof buf, "%06zu", ordinal);
    return buf;
  }
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string s;
  for (std::size_t v = ordinal; v; v /= 36) s.insert(s.begin(), digits[v % 36]);
  return std::string(6 - std::min<std::size_t>(6, s.size()), '0') + s.substr(0, 6);
}

std::string Digits(Random& r, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + r.Below(10));
  return s;
}

std::string Letters(Random& r, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('A' + r.Below(26));
  return s;
}

}  // namespace

CatalogueSource GenerateCatalogueSource(std::size_t productCount, std::uint64_t seed) {
  Random r(seed);
  CatalogueSource s;
  s.updatetime = "2025-01-01 06:00:00";

  s.warehouses = {{"KR", "Magazyn Centralny Kraków", "T", "24h", "12 345 67 00", "krakow@hurtownia.example"},
                  {"WA", "Oddział Warszawa", "N", "24h", "22 345 67 00", "warszawa@hurtownia.example"},
                  {"PO", "Oddział Poznań", "N", "48h", "61 345 67 00", "poznan@hurtownia.example"},
                  {"GD", "Oddział Gdańsk", "N", "48h", "58 345 67 00", "gdansk@hurtownia.example"},
                  {"WR", "Oddział Wrocław", "N", "48h", "71 345 67 00", "wroclaw@hurtownia.example"},
                  {"KA", "Oddział Katowice", "N", "24h", "32 345 67 00", "katowice@hurtownia.example"}};

  // Groups in a flat list; the first one takes every 20th product.
  std::vector<const GroupDef*> groups;
  for (std::size_t p = 0; p < Parents().size(); ++p) {
    const ParentDef& parent = Parents()[p];
    const std::string id = std::to_string(p + 1);
    s.parentGroups.push_back({id, parent.name});
    for (const GroupDef& g : parent.groups) {
      groups.push_back(&g);
      s.groups.push_back({g.symbol, g.name, id});
    }
  }

  // Vehicles: makes, models, types with engine data.
  struct ModelRef {
    std::string make, model;
    std::vector<std::string> types;
  };
  std::vector<ModelRef> models;
  int makeKey = 10000, modelKey = 20000, typeKey = 30000;
  for (const MakeDef& make : Makes()) {
    const std::string mk = std::to_string(++makeKey);
    s.vehicles.push_back({mk, "0", 0, make.name, "", "", "", "", "", ""});
    for (const ModelDef& model : make.models) {
      const std::string mo = std::to_string(++modelKey);
      s.vehicles.push_back({mo, mk, 1, std::string(model.name) + " " + Period(model.from, model.to, r), "", "", "", "", "", ""});
      ModelRef ref{mk, mo, {}};
      const std::size_t types = 3 + r.Below(3);
      for (std::size_t t = 0; t < types; ++t) {
        const EngineDef& e = kEngines[r.Below(kEngines.size())];
        const std::string ty = std::to_string(++typeKey);
        const int km = static_cast<int>(std::lround(e.kw * 1.36));
        s.vehicles.push_back({ty, mo, 2, std::string(e.name) + " " + std::to_string(km) + "KM " + Period(model.from, model.to, r),
                              e.cyl, e.zaw, std::to_string(e.kw), std::to_string(km), e.ccm, e.kod});
        ref.types.push_back(ty);
      }
      models.push_back(std::move(ref));
    }
  }

  const std::vector<std::string> widths = {"155", "165", "175", "185", "195", "205", "215", "225", "235", "245"};
  const std::vector<std::string> profiles = {"45", "50", "55", "60", "65", "70"};
  const std::vector<std::string> rims = {"R13", "R14", "R15", "R16", "R17", "R18"};
  const std::vector<std::string> tyreTypes = {"osobowe", "dostawcze", "4x4"};
  const std::vector<std::string> speeds = {"T", "H", "V", "W"};
  const std::vector<std::string> classes = {"A", "B", "C", "C", "D", "E", "F"};
  // Model lines by season, so that a summer tyre is never called "Winter". Six of each: the draw
  // stays one number per tyre, as before.
  const std::map<char, std::vector<std::string>> tyreLines = {
      {'L', {"Sport", "Comfort", "Eco", "Summer", "Aqua", "Touring"}},
      {'Z', {"Winter", "Snow", "Ice", "Alpine", "Nordic", "Frost"}},
      {'C', {"AllSeason", "4Seasons", "AllWeather", "Quattro", "Climate", "Year"}}};

  std::map<char, std::size_t> tyresOfSeason;

  s.products.reserve(productCount);
  for (std::size_t i = 0; i < productCount; ++i) {
    const std::size_t gi = (i % 20 == 0) ? 0 : 1 + r.Below(groups.size() - 1);
    const GroupDef& g = *groups[gi];
    const std::size_t mi = r.Below(kMakers.size());
    SourceProduct p;
    p.numer = Numer(i + 1);
    p.symbol = kMakerPrefix[mi] + (r.Chance(30) ? " " : "-") + std::to_string(10000 + (i * 7919 + seed) % 9000000) +
               (r.Chance(15) ? "/" + std::to_string(1 + r.Below(9)) : "");
    p.s2 = r.Chance(30) ? "590" + Digits(r, 10) : "";
    const std::string& variant = g.variants[r.Below(g.variants.size())];
    p.nazwa = std::string(g.base) + (variant.empty() ? "" : " " + variant) + " " + kMakers[mi];
    p.grupa = g.symbol;
    p.gr2 = r.Chance(40) ? "K" + Digits(r, 2) : "";
    p.gr3 = r.Chance(20) ? "L-" + Letters(r, 2) : "";
    p.waluta = "PLN";
    p.jm = g.jm;
    p.vat = r.Chance(2) ? 8 : 23;
    p.ildec = std::string(g.base) == "Płyn" ? 2 : 0;
    if (!r.Chance(10)) {
      p.tecidd = r.Chance(5) ? kMakerPrefix[mi].substr(0, 3) : std::to_string(1 + (mi * 37) % 300);
      p.tecnum = r.Chance(50) ? Digits(r, 1) + " " + Digits(r, 3) + " " + Digits(r, 3) + " " + Digits(r, 3)
                              : Letters(r, 2) + Digits(r, 4 + r.Below(3));
    }
    p.promo = r.Chance(5);
    p.otow = r.Chance(30);
    p.nowy = r.Chance(3);
    p.photo = r.Chance(60);
    p.cena = std::round(std::exp(1.6 + r.Below(10000) / 10000.0 * 6.2) * 100) / 100;

    if (g.tyreSeason) {
      SourceTyre t;
      t.towar = p.numer;
      t.szerokosc = r.Pick(widths);
      t.profil = r.Pick(profiles);
      t.srednica = r.Pick(rims);
      t.typ = r.Pick(tyreTypes);
      t.nosnosc = std::to_string(82 + r.Below(19));
      t.predkosc = r.Pick(speeds);
      t.sezon = std::string(1, g.tyreSeason);
      t.nazwa = r.Chance(10) ? "" : kMakers[mi] + " " + r.Pick(tyreLines.at(g.tyreSeason)) + " " + std::to_string(1 + r.Below(4));
      t.kep = r.Pick(classes);
      t.kpnmn = r.Pick(classes);
      t.kzht = std::to_string(67 + r.Below(8));
      // Every fifth tyre of a season has the common size 205/55 R16, so every season has it.
      if (tyresOfSeason[g.tyreSeason]++ % 5 == 0) {
        t.szerokosc = "205";
        t.profil = "55";
        t.srednica = "R16";
      }
      p.nazwa = std::string(g.base) + " " + t.szerokosc + "/" + t.profil + " " + t.srednica + " " + t.nosnosc + t.predkosc +
                " " + kMakers[mi];
      s.tyres.push_back(std::move(t));
    }

    // Original numbers of the vehicle makers.
    const std::size_t originals = g.vehicleParts ? r.Below(4) : 0;
    for (std::size_t k = 0; k < originals; ++k) {
      s.symbols.push_back({p.numer, r.Pick(kOeSources), Digits(r, 1) + Letters(r, 1) + Digits(r, 1) + " " + Digits(r, 3) + " " +
                                                         Digits(r, 3) + (r.Chance(50) ? " " + Letters(r, 1) : "")});
    }
    if (g.vehicleParts && r.Chance(40)) {
      const std::size_t links = 1 + r.Below(3);
      for (std::size_t k = 0; k < links; ++k) {
        const ModelRef& m = models[r.Below(models.size())];
        s.vehicleLinks.push_back({p.numer, m.make, m.model, r.Chance(30) ? "" : m.types[r.Below(m.types.size())]});
      }
    }
    s.products.push_back(std::move(p));
  }

  // Replacements: about one product in thirty points at another of its group's neighbours.
  for (std::size_t i = 0; productCount > 1 && i < productCount; ++i) {
    if (r.Below(30) != 0) continue;
    std::size_t j = r.Below(productCount);
    if (j == i) j = (i + 1) % productCount;
    s.replacements.push_back({"1", "A", s.products[i].numer, s.products[j].numer});
    s.products[i].zam = true;
  }

  // Tyre search lists: the values that occur, in order.
  std::map<std::string, std::set<std::string>> dic;
  for (const SourceTyre& t : s.tyres) {
    dic["OPSZE"].insert(t.szerokosc);
    dic["OPPRO"].insert(t.profil);
    dic["OPSRE"].insert(t.srednica);
    dic["OPTYP"].insert(t.typ);
    dic["OPINO"].insert(t.nosnosc);
    dic["OPIPO"].insert(t.predkosc);
  }
  for (const char* id : {"OPSZE", "OPPRO", "OPSRE", "OPTYP", "OPINO", "OPIPO"}) {
    for (const std::string& v : dic[id]) s.dictionary.push_back({id, v});
  }
  return s;
}

}  // namespace zunar::catalogue
