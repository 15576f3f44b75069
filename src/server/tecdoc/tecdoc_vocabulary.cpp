#include "server/tecdoc/tecdoc_vocabulary.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace zunar::server::tecdoc {

const std::vector<CategoryNode>& CategoryTree() {
  static const std::vector<CategoryNode> kTree = {
      {100001, 0, "Nadwozie"},
      {100042, 100001, "Lusterka"},
      {100043, 100001, "Zamki i klamki"},
      {100002, 0, "Silnik"},
      {100685, 100002, "Uszczelki"},
      {100341, 100685, "Uszczelka głowicy cylindrów"},
      {100342, 100685, "Uszczelka pokrywy zaworów"},
      {100015, 100002, "Napęd pasowy i rozrząd"},
      {100335, 100015, "Pasek klinowy wielorowkowy"},
      {100339, 100015, "Rozrząd: pasek zębaty"},
      {100343, 100015, "Pompa wody"},
      {100733, 100015, "Rolki i napinacze"},
      {100004, 0, "Układ wydechowy"},
      {100240, 100004, "Tłumiki"},
      {100244, 100004, "Sonda lambda"},
      {100005, 0, "Filtry"},
      {100259, 100005, "Filtr oleju"},
      {100260, 100005, "Filtr powietrza"},
      {100261, 100005, "Filtr paliwa"},
      {100262, 100005, "Filtr kabinowy"},
      {100006, 0, "Układ hamulcowy"},
      {100030, 100006, "Hamulec tarczowy"},
      {100032, 100030, "Tarcze hamulcowe"},
      {100033, 100030, "Klocki hamulcowe"},
      {100031, 100006, "Hamulec bębnowy"},
      {100034, 100031, "Bębny hamulcowe"},
      {100035, 100031, "Szczęki hamulcowe"},
      {100036, 100006, "Przewody hamulcowe"},
      {100037, 100006, "Czujniki ABS"},
      {100007, 0, "Chłodzenie silnika"},
      {100241, 100007, "Chłodnica"},
      {100243, 100007, "Termostat"},
      {100008, 0, "Instalacja elektryczna"},
      {100044, 100008, "Alternator"},
      {100045, 100008, "Rozrusznik"},
      {100046, 100008, "Akumulator"},
      {100010, 0, "Układ zapłonowy i żarowy"},
      {100200, 100010, "Świece zapłonowe"},
      {100201, 100010, "Świece żarowe"},
      {100011, 0, "Amortyzacja"},
      {100290, 100011, "Amortyzatory"},
      {100291, 100011, "Sprężyny zawieszenia"},
      {100012, 0, "Układ kierowniczy"},
      {100300, 100012, "Końcówki drążków kierowniczych"},
      {100013, 0, "Zawieszenie kół"},
      {100310, 100013, "Wahacze"},
      {100311, 100013, "Łączniki stabilizatora"},
      {100312, 100013, "Łożyska kół"},
      {100014, 0, "Sprzęgło"},
      {100050, 100014, "Zestaw sprzęgła"},
      {100016, 0, "Układ paliwowy"},
      {100320, 100016, "Pompa paliwa"},
      {100018, 0, "Ogrzewanie i wentylacja"},
      {100744, 100018, "Kompresor klimatyzacji"},
      {100019, 0, "Oczyszczanie szyb"},
      {100330, 100019, "Pióra wycieraczek"},
      {100214, 0, "Oświetlenie"},
      {100254, 100214, "Żarówki"},
      {100255, 100214, "Reflektory"},
  };
  return kTree;
}

namespace {

CriterionDef N(const char* name, const char* unit, int from, int to, int step) {
  return {name, 'N', unit, from, to, step, {}};
}
CriterionDef K(const char* name, std::vector<const char*> texts) { return {name, 'K', "", 0, 0, 0, std::move(texts)}; }
CriterionDef A(const char* name, std::vector<const char*> texts) { return {name, 'A', "", 0, 0, 0, std::move(texts)}; }

const CriterionDef kAxle = K("Strona zabudowy", {"Oś przednia", "Oś tylna"});

}  // namespace

const std::vector<GenericArticle>& GenericArticles() {
  static const std::vector<GenericArticle> kArticles = {
      {82, 100032, "Tarcza hamulcowa", {"tarcza ham", "tarcze ham"}, "Sztuka", 1, true,
       {kAxle, N("Średnica", "mm", 239, 345, 1), N("Grubość tarczy hamulcowej", "mm", 10, 30, 1),
        K("Rodzaj tarczy hamulcowej", {"wentylowana", "pełna"}), N("Liczba otworów", "", 4, 5, 1)}, {}},
      {402, 100033, "Klocki hamulcowe, komplet", {"klock"}, "Komplet", 1, true,
       {kAxle, N("Szerokość", "mm", 90, 160, 1), N("Wysokość", "mm", 45, 70, 1), N("Grubość", "mm", 15, 20, 1),
        K("Styk ostrzegawczy zużycia", {"z czujnikiem zużycia", "bez czujnika zużycia", "przygotowane do czujnika"})},
       {}},
      {83, 100034, "Bęben hamulcowy", {"bęben", "beben"}, "Sztuka", 1, true,
       {N("Średnica bębna", "mm", 180, 230, 2), N("Szerokość bębna", "mm", 30, 50, 1)}, {}},
      {403, 100035, "Szczęki hamulcowe, komplet", {"szczęk", "szczek"}, "Komplet", 1, false,
       {N("Średnica", "mm", 180, 230, 2), N("Szerokość", "mm", 30, 45, 1)}, {}},
      {1020, 100036, "Przewód hamulcowy elastyczny", {"przewód ham", "przewod ham"}, "Sztuka", 1, true,
       {kAxle, N("Długość", "mm", 200, 520, 5), A("Gwint", {"M10x1", "M10x1,25"})}, {}},
      {1021, 100037, "Czujnik prędkości obrotowej koła", {"czujnik abs", "czujnik prędk"}, "Sztuka", 1, false,
       {kAxle, K("Strona", {"Lewa", "Prawa", "Lewa/prawa"}), N("Liczba biegunów", "", 2, 2, 1)}, {}},
      {7, 100259, "Filtr oleju", {"filtr oleju", "filtr oleju"}, "Sztuka", 1, true,
       {N("Wysokość", "mm", 60, 180, 1), N("Średnica zewnętrzna", "mm", 65, 110, 1),
        K("Wersja filtra", {"filtr puszkowy", "wkład filtra"}), A("Gwint", {"M20x1,5", "3/4-16 UNF", "M22x1,5"})},
       {}},
      {8, 100260, "Filtr powietrza", {"filtr powietrza"}, "Sztuka", 1, true,
       {N("Długość", "mm", 180, 380, 1), N("Szerokość", "mm", 120, 260, 1), N("Wysokość", "mm", 40, 90, 1),
        K("Kształt", {"prostokątny", "okrągły"})}, {}},
      {9, 100261, "Filtr paliwa", {"filtr paliwa"}, "Sztuka", 1, true,
       {N("Wysokość", "mm", 80, 200, 1), K("Rodzaj paliwa", {"Olej napędowy", "Benzyna"})}, {}},
      {424, 100262, "Filtr kabinowy", {"filtr kabin", "filtr pyłk", "filtr pylk"}, "Sztuka", 1, false,
       {N("Długość", "mm", 180, 300, 1), N("Szerokość", "mm", 150, 260, 1),
        K("Rodzaj filtra", {"filtr cząstek stałych", "z węglem aktywnym"})}, {}},
      {686, 100200, "Świeca zapłonowa", {"świeca zapł", "swieca zapl", "świece zapł"}, "Sztuka", 1, false,
       {A("Gwint", {"M14x1,25", "M12x1,25"}), N("Rozwarcie elektrod", "mm", 7, 11, 1),
        K("Materiał elektrody", {"platyna", "iryd", "nikiel"})}, {}},
      {243, 100201, "Świeca żarowa", {"świeca żar", "swieca zar"}, "Sztuka", 1, false,
       {N("Napięcie", "V", 5, 12, 1), A("Gwint", {"M8x1", "M10x1"})}, {}},
      {305, 100335, "Pasek klinowy wielorowkowy", {"pasek wielo", "pasek klin"}, "Sztuka", 1, true,
       {N("Długość", "mm", 800, 2500, 5), N("Liczba żeber", "", 4, 8, 1)}, {}},
      {306, 100339, "Pasek rozrządu", {"pasek rozrz"}, "Sztuka", 1, false,
       {N("Liczba zębów", "", 100, 160, 1), N("Szerokość", "mm", 18, 30, 1)}, {}},
      {307, 100339, "Zestaw paska rozrządu", {"zestaw rozrz", "zestaw paska"}, "Komplet", 1, false,
       {N("Liczba zębów", "", 100, 160, 1), K("Z pompą wody", {"tak", "nie"})}, {306, 654}},
      {1260, 100343, "Pompa wody", {"pompa wody"}, "Sztuka", 1, true,
       {N("Liczba zębów", "", 19, 30, 1), K("Materiał wirnika", {"metal", "tworzywo sztuczne"})}, {}},
      {654, 100733, "Rolka napinacza paska", {"rolka nap", "napinacz"}, "Sztuka", 1, true,
       {N("Średnica", "mm", 55, 80, 1), N("Szerokość", "mm", 20, 35, 1)}, {}},
      {1, 100341, "Uszczelka głowicy cylindrów", {"uszczelka głow", "uszczelka glow"}, "Sztuka", 1, true,
       {N("Grubość", "mm", 1, 2, 1), N("Średnica otworu", "mm", 76, 83, 1)}, {}},
      {6, 100342, "Uszczelka pokrywy zaworów", {"uszczelka pokr"}, "Sztuka", 1, false,
       {K("Materiał", {"guma", "silikon"})}, {}},
      {5, 100240, "Tłumik końcowy", {"tłumik", "tlumik"}, "Sztuka", 1, false,
       {N("Długość", "mm", 400, 1200, 10), K("Wersja", {"prosty", "z końcówką chromowaną"})}, {}},
      {1002, 100244, "Sonda lambda", {"sonda", "lambda"}, "Sztuka", 1, false,
       {N("Liczba przewodów", "", 4, 5, 1), N("Długość przewodu", "mm", 300, 900, 10),
        K("Miejsce montażu", {"przed katalizatorem", "za katalizatorem"})}, {}},
      {470, 100241, "Chłodnica silnika", {"chłodnica", "chlodnica"}, "Sztuka", 1, true,
       {N("Wymiary bloku chłodnicy", "mm", 500, 720, 10), K("Materiał", {"aluminium", "miedź/mosiądz"})}, {}},
      {1000, 100243, "Termostat", {"termostat"}, "Sztuka", 1, true,
       {N("Temperatura otwarcia", "°C", 82, 92, 1), K("Z uszczelką", {"tak", "nie"})}, {}},
      {4, 100044, "Alternator", {"alternator"}, "Sztuka", 1, true,
       {N("Napięcie", "V", 14, 14, 1), N("Prąd ładowania", "A", 70, 180, 10)}, {}},
      {3, 100045, "Rozrusznik", {"rozrusznik"}, "Sztuka", 1, true,
       {N("Moc", "kW", 1, 3, 1), N("Liczba zębów", "", 9, 11, 1)}, {}},
      {2, 100046, "Akumulator", {"akumul"}, "Sztuka", 1, true,
       {N("Pojemność", "Ah", 44, 110, 2), N("Prąd rozruchowy", "A", 360, 900, 10),
        K("Biegunowość", {"0 (prawa +)", "1 (lewa +)"})}, {}},
      {854, 100290, "Amortyzator", {"amortyz"}, "Sztuka", 1, true,
       {kAxle, K("Rodzaj amortyzatora", {"gazowy", "olejowy"}), K("Wersja", {"dwururowy", "jednorurowy"})}, {}},
      {1022, 100291, "Sprężyna zawieszenia", {"sprężyn", "sprezyn"}, "Sztuka", 1, false,
       {kAxle, N("Długość", "mm", 250, 420, 1), N("Średnica drutu", "mm", 10, 16, 1)}, {}},
      {914, 100300, "Końcówka drążka kierowniczego", {"końcówka drąż", "koncowka draz", "drążek kier"}, "Sztuka", 1,
       true, {K("Strona zabudowy", {"Lewa", "Prawa", "Oś przednia"}), A("Gwint", {"M12x1,5", "M14x1,5"})}, {}},
      {273, 100310, "Wahacz zawieszenia koła", {"wahacz"}, "Sztuka", 1, false,
       {kAxle, K("Strona", {"Lewa", "Prawa"}), K("Wersja", {"z tuleją", "ze sworzniem"})}, {}},
      {2462, 100311, "Łącznik stabilizatora", {"łącznik stab", "lacznik stab", "łącznik"}, "Sztuka", 1, false,
       {kAxle, N("Długość", "mm", 80, 320, 1)}, {}},
      {655, 100312, "Łożysko koła, zestaw", {"łożysk", "lozysk"}, "Komplet", 1, true,
       {kAxle, N("Średnica wewnętrzna", "mm", 25, 45, 1), K("Z czujnikiem ABS", {"tak", "nie"})}, {}},
      {48, 100050, "Zestaw sprzęgła", {"sprzęgł", "sprzegl"}, "Komplet", 1, true,
       {N("Średnica", "mm", 190, 240, 2), N("Liczba zębów", "", 18, 26, 1)}, {}},
      {1300, 100320, "Pompa paliwa", {"pompa paliwa"}, "Sztuka", 1, false,
       {N("Ciśnienie", "bar", 3, 5, 1), K("Rodzaj paliwa", {"Benzyna", "Olej napędowy"})}, {}},
      {1301, 100744, "Kompresor klimatyzacji", {"kompresor", "klimatyz"}, "Sztuka", 1, false,
       {N("Napięcie", "V", 12, 12, 1), A("Czynnik chłodniczy", {"R 134a", "R 1234yf"})}, {}},
      {298, 100330, "Pióro wycieraczki", {"wycieracz", "pióro", "pioro"}, "Sztuka", 1, true,
       {N("Długość", "mm", 350, 700, 25), K("Rodzaj pióra", {"płaskie", "szkieletowe"})}, {}},
      {16, 100254, "Żarówka", {"arówk", "zarowk"}, "Sztuka", 10, true,
       {A("Rodzaj żarówki", {"H1", "H4", "H7", "W5W", "P21W"}), N("Napięcie", "V", 12, 24, 12),
        N("Moc", "W", 5, 60, 5)}, {}},
      {17, 100255, "Reflektor", {"reflektor", "lampa"}, "Sztuka", 1, false,
       {K("Strona", {"Lewa", "Prawa"}), A("Rodzaj żarówki", {"H7", "H4"})}, {}},
      {18, 100042, "Lusterko zewnętrzne", {"lusterk"}, "Sztuka", 1, false,
       {K("Strona", {"Lewa", "Prawa"}), K("Wersja", {"podgrzewane", "elektrycznie regulowane"})}, {}},
      {19, 100043, "Klamka drzwi", {"klamk"}, "Sztuka", 1, false,
       {K("Strona", {"Lewa", "Prawa"})}, {}},
  };
  return kArticles;
}

const GenericArticle* FindGenericArticle(int number) {
  for (const GenericArticle& article : GenericArticles()) {
    if (article.number == number) return &article;
  }
  return nullptr;
}

namespace {

// Lower case for ASCII and the Polish capitals (UTF-8 two-byte sequences).
std::string LowerPolish(const std::string& text) {
  static const std::pair<const char*, const char*> kPairs[] = {
      {"Ą", "ą"}, {"Ć", "ć"}, {"Ę", "ę"}, {"Ł", "ł"}, {"Ń", "ń"}, {"Ó", "ó"}, {"Ś", "ś"}, {"Ź", "ź"}, {"Ż", "ż"}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [upper, lower] : kPairs) {
      std::size_t n = std::char_traits<char>::length(upper);
      if (text.compare(i, n, upper) == 0) {
        out += lower;
        i += n;
        replaced = true;
        break;
      }
    }
    if (!replaced) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++]))));
  }
  return out;
}

}  // namespace

const GenericArticle* MatchGenericArticle(const std::string& productName) {
  std::string name = LowerPolish(productName);
  for (const GenericArticle& article : GenericArticles()) {
    for (const char* keyword : article.keywords) {
      if (name.find(keyword) != std::string::npos) return &article;
    }
  }
  return nullptr;
}

std::string SupplierName(const std::string& dlnr) {
  static const char* const kNames[] = {
      "FRENOTEX",   "POLFILTR",     "AUTOMAX",     "VEKTOR PARTS", "NORDBREMS",  "ELSTAR",
      "TERMOTEC",   "KORONA",       "MECHANIKA+",  "SIGMA AUTO",   "ALFATECH",   "BREMSTAL",
      "HYDROTEK",   "LUMAX",        "SPARKO",      "OPTIFIL",      "GUMEX",      "ROLLPOL",
      "STALMOT",    "DYNAMO-E",     "ŁUKSTAR",     "ŻUBR-MOT",     "ŚWIATŁO-POL", "MOTOČEK",
      "KRAFTWERK",  "VALMONT",      "TORSIO",      "AERODYN",      "QUADRA",     "MAGNUM-TEC",
      "ORBITA",     "CENTAURO",     "PROTEKT",     "LIMES",        "VULKAN",     "ASTRA-MOT"};
  constexpr std::size_t kCount = sizeof kNames / sizeof kNames[0];
  std::size_t hash = 0;
  for (char ch : dlnr) hash = hash * 31 + static_cast<unsigned char>(ch);
  bool numeric = !dlnr.empty() && std::all_of(dlnr.begin(), dlnr.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  std::size_t index = numeric ? static_cast<std::size_t>(std::stoul(dlnr)) : hash;
  std::string name = kNames[index % kCount];
  if (index / kCount % 4 != 0) name += " " + std::string(1, static_cast<char>('A' + index / kCount % 4 - 1));
  return name;
}

const std::vector<BuiltinMake>& BuiltinCars() {
  static const std::vector<BuiltinMake> kCars = {
      {"VW",
       {{"GOLF IV (1J1)", "199708", "200506",
         {{"1.4 16V", "199708", "200506", 1390, 55, 75, "AHW", 4, 16},
          {"1.6", "199708", "200010", 1595, 74, 100, "AKL", 4, 8},
          {"1.9 TDI", "199708", "200506", 1896, 66, 90, "ALH", 4, 8}}},
        {"PASSAT B5 (3B2)", "199610", "200011",
         {{"1.8 T", "199610", "200011", 1781, 110, 150, "AEB", 4, 20},
          {"1.9 TDI", "199610", "200011", 1896, 81, 110, "AFN", 4, 8}}}}},
      {"OPEL",
       {{"ASTRA G Hatchback (T98)", "199802", "200912",
         {{"1.6 16V", "199802", "200412", 1598, 74, 101, "X 16 XEL", 4, 16},
          {"1.7 DTI", "200002", "200501", 1686, 55, 75, "Y 17 DT", 4, 16}}}}},
      {"ŠKODA",
       {{"OCTAVIA I (1U2)", "199609", "201012",
         {{"1.6", "200008", "201012", 1595, 75, 102, "BFQ", 4, 8},
          {"1.9 TDI", "200008", "201012", 1896, 74, 101, "ATD", 4, 8}}},
        {"FABIA I (6Y2)", "199912", "200803",
         {{"1.2", "200201", "200712", 1198, 40, 54, "AWY", 3, 6}}}}},
      {"FORD",
       {{"FOCUS (DAW, DBW)", "199810", "200411",
         {{"1.6 16V", "199810", "200411", 1596, 74, 100, "FYDB", 4, 16},
          {"1.8 TDCi", "200103", "200411", 1753, 85, 115, "F9DA", 4, 8}}}}},
  };
  return kCars;
}

const std::vector<BuiltinMake>& BuiltinTrucks() {
  static const std::vector<BuiltinMake> kTrucks = {
      {"MAN",
       {{"TGA", "200004", "",
         {{"18.360 FLS", "200004", "", 10518, 265, 360, "D 2066 LF03", 6, 24},
          {"18.430 FLS", "200004", "", 12419, 316, 430, "D 2676 LF13", 6, 24}}},
        {"TGL", "200504", "",
         {{"8.180", "200504", "", 4580, 132, 180, "D 0834 LFL40", 4, 16}}}}},
      {"IVECO",
       {{"STRALIS", "200201", "",
         {{"AS 440S45", "200201", "", 10308, 330, 450, "F3BE3681", 6, 24}}},
        {"DAILY IV", "200605", "201108",
         {{"35C15", "200605", "201108", 2998, 107, 146, "F1CE0481", 4, 16}}}}},
      {"DAF",
       {{"XF 105", "200510", "",
         {{"FT 105.460", "200510", "", 12902, 340, 462, "MX 340", 6, 24}}}}},
      {"SCANIA",
       {{"R - serie", "200402", "",
         {{"R 420", "200402", "", 11705, 309, 420, "DC 12.17", 6, 24}}}}},
  };
  return kTrucks;
}

bool IsTruckMake(const std::string& name) {
  static const char* const kTruckMakes[] = {"MAN", "IVECO", "DAF", "SCANIA", "RENAULT TRUCKS", "VOLVO TRUCKS"};
  for (const char* make : kTruckMakes) {
    if (name == make) return true;
  }
  return false;
}

}  // namespace zunar::server::tecdoc
