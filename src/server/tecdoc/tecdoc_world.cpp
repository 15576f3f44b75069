#include "server/tecdoc/tecdoc_world.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/world/sqlite_db.h"
#include "server/tecdoc/tecdoc_keys.h"
#include "server/tecdoc/tecdoc_vocabulary.h"

namespace zunar::server {

using namespace zunar::server::tecdoc;
using zunar::catalogue::CatalogueSource;

std::filesystem::path TecdocDatabasePath(const std::filesystem::path& dir) {
  return dir / "tecdoc" / "tecdoc.db3";
}

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE suppliers(dlnr TEXT PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE nodes(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name TEXT NOT NULL, ord INTEGER NOT NULL);
CREATE TABLE genarts(id INTEGER PRIMARY KEY, node INTEGER NOT NULL, name TEXT NOT NULL);
CREATE TABLE makes(id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, name TEXT NOT NULL);
CREATE TABLE models(id INTEGER PRIMARY KEY, make INTEGER NOT NULL, kind INTEGER NOT NULL, name TEXT NOT NULL,
                    yfrom TEXT NOT NULL, yto TEXT NOT NULL);
CREATE TABLE types(id INTEGER PRIMARY KEY, model INTEGER NOT NULL, kind INTEGER NOT NULL, name TEXT NOT NULL,
                   yfrom TEXT NOT NULL, yto TEXT NOT NULL, ccm TEXT, kw TEXT, km TEXT, engine TEXT, body TEXT,
                   drive TEXT, enginekind TEXT, fuel TEXT, cyl TEXT, valves TEXT);
CREATE TABLE articles(id INTEGER PRIMARY KEY, dlnr TEXT NOT NULL, artnr TEXT NOT NULL, genart INTEGER NOT NULL,
                      descr TEXT NOT NULL, unit TEXT NOT NULL, qty INTEGER NOT NULL, numer TEXT NOT NULL,
                      UNIQUE(dlnr, artnr));
CREATE TABLE links(model INTEGER NOT NULL, type INTEGER NOT NULL, genart INTEGER NOT NULL, article INTEGER NOT NULL);
CREATE TABLE criteria(article INTEGER NOT NULL, ord INTEGER NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL,
                      unit TEXT NOT NULL, kind TEXT NOT NULL);
CREATE TABLE numbers(kind TEXT NOT NULL, key TEXT NOT NULL, article INTEGER NOT NULL, display TEXT NOT NULL,
                     brand TEXT NOT NULL);
CREATE TABLE supersessions(article INTEGER NOT NULL, direction TEXT NOT NULL, other TEXT NOT NULL);
CREATE TABLE sets(kit INTEGER NOT NULL, part INTEGER NOT NULL);
CREATE TABLE files(folder TEXT NOT NULL, file TEXT NOT NULL, type TEXT NOT NULL, article INTEGER NOT NULL,
                   ord INTEGER NOT NULL, PRIMARY KEY(folder, file));
)sql";

constexpr const char* kIndexes = R"sql(
CREATE INDEX links_model ON links(model, genart);
CREATE INDEX links_type ON links(type);
CREATE INDEX links_article ON links(article);
CREATE INDEX criteria_article ON criteria(article);
CREATE INDEX numbers_key ON numbers(kind, key);
CREATE INDEX numbers_article ON numbers(article, kind);
CREATE INDEX supersessions_article ON supersessions(article);
CREATE INDEX sets_kit ON sets(kit);
CREATE INDEX sets_part ON sets(part);
CREATE INDEX files_article ON files(article);
CREATE INDEX models_make ON models(make);
CREATE INDEX types_model ON types(model);
)sql";

struct Make {
  int id;
  int kind;
  std::string name;
};
struct Model {
  int id;
  int make;
  int kind;
  std::string name, from, to;
  std::vector<int> types;
};
struct Type {
  int id;
  int model;
  int kind;
  std::string name, from, to, ccm, kw, km, engine, body, drive, enginekind, fuel, cyl, valves;
};
struct Article {
  int id;
  std::string dlnr, artnr;
  const GenericArticle* genart;
  std::string numer;   // offer product number, empty for articles the offer lacks
  std::string symbol;  // the offer's symbol
  std::vector<std::pair<int, int>> links;  // (model, type or 0 for the whole model)
};

bool LettersOnly(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// "GOLF IV 1.9 TDI 1997.09-2003.05" -> name, "199709", "200305". An open end gives "".
void SplitPeriod(const std::string& text, std::string& name, std::string& from, std::string& to) {
  static const std::regex kPeriod(R"((\d{4})\.(\d{2})\s*-\s*(?:(\d{4})\.(\d{2}))?\s*$)");
  std::smatch match;
  if (std::regex_search(text, match, kPeriod)) {
    name = Trim(text.substr(0, match.position(0)));
    from = match[1].str() + match[2].str();
    to = match[3].matched ? match[3].str() + match[4].str() : "";
  } else {
    name = Trim(text);
    from = "199001";
    to = "";
  }
}

std::string Upper(const std::string& text) {
  std::string out = text;
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

void FillTypeDetails(Type& type, const std::string& modelName) {
  std::string upper = " " + Upper(type.name + " " + type.engine) + " ";
  static const char* const kDiesel[] = {"TDI", "CDI", "HDI", "DCI", "CRDI", "TDCI", "JTD", "DTI", "SDI", " D ",
                                        "DIESEL", "CDTI", "TD ", "MULTIJET"};
  bool diesel = type.kind == 1;
  for (const char* mark : kDiesel) diesel = diesel || upper.find(mark) != std::string::npos;
  bool lpg = upper.find("LPG") != std::string::npos;
  type.fuel = diesel ? "Olej napędowy" : lpg ? "Benzyna/autogaz (LPG)" : "Benzyna";
  type.enginekind = diesel ? "Silnik wysokoprężny" : "Silnik o zapłonie iskrowym";
  bool allWheels = upper.find("4X4") != std::string::npos || upper.find("QUATTRO") != std::string::npos ||
                   upper.find("4MOTION") != std::string::npos || upper.find("4WD") != std::string::npos;
  if (type.kind == 1) {
    type.body = "Ciągnik siodłowy";
    type.drive = "Napęd na tylną oś";
    static const char* const kTruckBodies[] = {"Ciągnik siodłowy", "Podwozie", "Skrzyniowy"};
    type.body = kTruckBodies[StableHash(modelName + type.name) % 3];
  } else {
    static const char* const kBodies[] = {"Hatchback", "Sedan", "Kombi", "Liftback", "Van"};
    type.body = kBodies[StableHash(modelName) % 5];
    type.drive = allWheels ? "Napęd na wszystkie koła" : "Napęd na przednie koła";
  }
}

// A number in the style of `pattern`: every digit replaced by one from the hash.
std::string VariantNumber(const std::string& pattern, std::uint64_t hash) {
  std::string out = pattern;
  bool anyDigit = false;
  for (char& ch : out) {
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      ch = static_cast<char>('0' + hash % 10);
      hash /= 10;
      if (hash == 0) hash = 0x9E3779B97F4A7C15ULL;
      anyDigit = true;
    }
  }
  if (!anyDigit) out += "-" + std::to_string(100 + hash % 900);
  return out;
}

std::string Ean13(std::uint64_t hash) {
  std::string digits = "590";
  for (int i = 0; i < 9; ++i) {
    digits.push_back(static_cast<char>('0' + hash % 10));
    hash /= 10;
  }
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
  digits.push_back(static_cast<char>('0' + (10 - sum % 10) % 10));
  return digits;
}

std::string OeNumber(const std::string& make, std::uint64_t hash) {
  auto digits = [&hash](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      out.push_back(static_cast<char>('0' + hash % 10));
      hash /= 10;
    }
    return out;
  };
  std::string upper = Upper(make);
  if (upper == "VW" || upper == "AUDI" || upper == "SEAT" || upper.find("KODA") != std::string::npos) {
    std::string letters = "JKMTZ";
    std::string out = digits(1) + letters[hash % letters.size()] + digits(1) + " " + digits(3) + " " + digits(3);
    if (hash % 3 == 0) out += " " + std::string(1, static_cast<char>('A' + hash % 6));
    return out;
  }
  if (upper == "MAN") return "81." + digits(5) + "." + digits(4);
  if (upper == "OPEL") return digits(4) + " " + digits(3);
  if (upper == "FORD") return digits(1) + " " + digits(3) + " " + digits(3);
  return digits(5) + "-" + digits(5);
}

class WorldBuilder {
 public:
  explicit WorldBuilder(const CatalogueSource& source) : source_(source) {}

  void Build() {
    BuildVehicles();
    BuildArticles();
  }

  void Write(SqliteDb& db) const;

 private:
  void BuildVehicles();
  void AddBuiltin(const std::vector<BuiltinMake>& makes, int kind);
  int NewMake(int kind, const std::string& name) {
    makes_.push_back({nextMake_, kind, name});
    nextMake_ += 1;
    return makes_.back().id;
  }
  void BuildArticles();
  Article& NewArticle(const std::string& dlnr, const std::string& artnr, const GenericArticle* genart,
                      const std::string& numer);
  std::string UniqueVariant(const std::string& dlnr, const std::string& pattern, std::uint64_t salt);
  void ChooseLinks(Article& article, std::uint64_t salt);

  const CatalogueSource& source_;
  std::vector<Make> makes_;
  std::vector<Model> models_;
  std::vector<Type> types_;
  std::map<std::string, int> modelByCatalogue_, typeByCatalogue_;  // catalogue key -> index
  std::vector<int> carModels_, truckModels_;                       // indexes into models_
  std::map<int, int> modelIndexById_;
  std::map<int, std::string> makeNameById_;
  int nextMake_ = 5, nextModel_ = 1001, nextType_ = 10001;

  std::vector<Article> articles_;
  std::set<std::pair<std::string, std::string>> articleKeys_;
  std::map<std::string, int> articleByNumer_;  // offer product -> index into articles_
  std::map<std::string, std::string> supplierNames_;
  std::vector<std::pair<int, int>> sets_;       // kit, part (article ids)
};

void WorldBuilder::BuildVehicles() {
  std::map<std::string, int> makeByCatalogue;  // catalogue key -> make id
  std::map<std::string, int> makeKind;
  std::map<int, std::string> makeNames;
  for (const auto& vehicle : source_.vehicles) {
    if (vehicle.poziom != 0) continue;
    std::string name = Trim(vehicle.nazwa);
    int kind = IsTruckMake(Upper(name)) ? 1 : 0;
    makeByCatalogue[vehicle.numer] = NewMake(kind, name);
    makeKind[vehicle.numer] = kind;
    makeNames[makeByCatalogue[vehicle.numer]] = name;
  }
  std::map<std::string, std::string> modelMake;  // catalogue model key -> catalogue make key
  for (const auto& vehicle : source_.vehicles) {
    if (vehicle.poziom != 1 || !makeByCatalogue.count(vehicle.numerp)) continue;
    Model model{nextModel_++, makeByCatalogue[vehicle.numerp], makeKind[vehicle.numerp], "", "", "", {}};
    SplitPeriod(vehicle.nazwa, model.name, model.from, model.to);
    // Model names in the catalogue may start with the make; TecDoc lists them without it.
    const std::string& makeName = makeNames[model.make];
    if (model.name.rfind(makeName + " ", 0) == 0) model.name = model.name.substr(makeName.size() + 1);
    modelByCatalogue_[vehicle.numer] = static_cast<int>(models_.size());
    (model.kind == 1 ? truckModels_ : carModels_).push_back(static_cast<int>(models_.size()));
    models_.push_back(model);
  }
  for (const auto& vehicle : source_.vehicles) {
    if (vehicle.poziom != 2 || !modelByCatalogue_.count(vehicle.numerp)) continue;
    Model& model = models_[modelByCatalogue_[vehicle.numerp]];
    Type type{nextType_++, model.id, model.kind, "", "", "", vehicle.ccm, vehicle.kw, vehicle.km, vehicle.kod,
              "", "", "", "", vehicle.cyl, vehicle.zaw};
    SplitPeriod(vehicle.nazwa, type.name, type.from, type.to);
    if (type.name.rfind(model.name + " ", 0) == 0) type.name = Trim(type.name.substr(model.name.size()));
    if (type.name.empty()) type.name = model.name;
    FillTypeDetails(type, model.name);
    typeByCatalogue_[vehicle.numer] = static_cast<int>(types_.size());
    model.types.push_back(type.id);
    types_.push_back(type);
  }
  if (carModels_.empty()) AddBuiltin(BuiltinCars(), 0);
  if (truckModels_.empty()) AddBuiltin(BuiltinTrucks(), 1);
  for (std::size_t i = 0; i < models_.size(); ++i) modelIndexById_[models_[i].id] = static_cast<int>(i);
  for (const Make& make : makes_) makeNameById_[make.id] = make.name;
}

void WorldBuilder::AddBuiltin(const std::vector<BuiltinMake>& makes, int kind) {
  for (const BuiltinMake& make : makes) {
    int makeId = NewMake(kind, make.name);
    for (const BuiltinModel& builtinModel : make.models) {
      Model model{nextModel_++, makeId, kind, builtinModel.name, builtinModel.from, builtinModel.to, {}};
      for (const BuiltinType& builtinType : builtinModel.types) {
        Type type{nextType_++, model.id, kind, builtinType.name, builtinType.from, builtinType.to,
                  std::to_string(builtinType.ccm), std::to_string(builtinType.kw), std::to_string(builtinType.km),
                  builtinType.engine, "", "", "", "", std::to_string(builtinType.cylinders),
                  std::to_string(builtinType.valves)};
        FillTypeDetails(type, model.name);
        model.types.push_back(type.id);
        types_.push_back(type);
      }
      (kind == 1 ? truckModels_ : carModels_).push_back(static_cast<int>(models_.size()));
      models_.push_back(model);
    }
  }
}

Article& WorldBuilder::NewArticle(const std::string& dlnr, const std::string& artnr, const GenericArticle* genart,
                                  const std::string& numer) {
  Article article;
  article.id = static_cast<int>(articles_.size()) + 1;
  article.dlnr = dlnr;
  article.artnr = artnr;
  article.genart = genart;
  article.numer = numer;
  articleKeys_.insert({dlnr, artnr});
  if (!supplierNames_.count(dlnr)) supplierNames_[dlnr] = SupplierName(dlnr);
  articles_.push_back(article);
  return articles_.back();
}

std::string WorldBuilder::UniqueVariant(const std::string& dlnr, const std::string& pattern, std::uint64_t salt) {
  for (std::uint64_t attempt = 0;; ++attempt) {
    std::string candidate = VariantNumber(pattern, StableHash(dlnr + "|" + pattern, salt + attempt * 7919));
    if (!articleKeys_.count({dlnr, candidate}) && candidate.size() <= 25) return candidate;
    if (attempt > 50) return pattern.substr(0, 18) + "-" + std::to_string(articles_.size());
  }
}

void WorldBuilder::ChooseLinks(Article& article, std::uint64_t salt) {
  std::uint64_t hash = StableHash(article.dlnr + "|" + article.artnr, salt);
  if (!carModels_.empty()) {
    int count = 1 + static_cast<int>(hash % 3);
    for (int i = 0; i < count; ++i) {
      int index = carModels_[(hash / 7 + i * 13) % carModels_.size()];
      article.links.push_back({index, 0});
    }
  }
  if (!truckModels_.empty() && article.genart->truck && hash % 4 == 0) {
    article.links.push_back({truckModels_[(hash / 11) % truckModels_.size()], 0});
  }
}

void WorldBuilder::BuildArticles() {
  std::map<std::string, std::string> groupNames;
  for (const auto& group : source_.groups) groupNames[group.symbol] = group.nazwa;
  std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>> linksByProduct;
  for (const auto& link : source_.vehicleLinks) linksByProduct[link.towar].push_back({link.m2, link.m3});

  // Articles of the offer.
  for (const auto& product : source_.products) {
    std::string dlnr = Trim(product.tecidd), artnr = Trim(product.tecnum);
    if (dlnr.empty() || artnr.empty() || LettersOnly(dlnr)) continue;
    if (articleKeys_.count({dlnr, artnr})) continue;
    const GenericArticle* genart = MatchGenericArticle(product.nazwa);
    if (!genart) genart = MatchGenericArticle(groupNames[product.grupa]);
    if (!genart) genart = &GenericArticles()[StableHash(product.numer) % GenericArticles().size()];
    Article& article = NewArticle(dlnr, artnr, genart, product.numer);
    article.symbol = product.symbol;
    articleByNumer_[product.numer] = article.id - 1;
    auto links = linksByProduct.find(product.numer);
    if (links != linksByProduct.end()) {
      for (const auto& [model, type] : links->second) {
        if (!type.empty() && typeByCatalogue_.count(type)) {
          const Type& t = types_[typeByCatalogue_[type]];
          article.links.push_back({modelIndexById_.at(t.model), t.id});
        } else if (modelByCatalogue_.count(model)) {
          article.links.push_back({modelByCatalogue_[model], 0});
        }
      }
    }
    if (article.links.empty()) ChooseLinks(article, 1);
  }

  // Articles the offer lacks: about half as many again per supplier and part kind, in the style
  // of the supplier's own numbers.
  std::map<std::pair<std::string, int>, std::vector<int>> bySupplierKind;
  for (const Article& article : articles_) bySupplierKind[{article.dlnr, article.genart->number}].push_back(article.id - 1);
  for (const auto& [key, members] : bySupplierKind) {
    std::size_t extra = members.size() / 2 + 1;
    for (std::size_t i = 0; i < extra; ++i) {
      const Article& pattern = articles_[members[i % members.size()]];
      std::string artnr = UniqueVariant(key.first, pattern.artnr, 31 + i);
      Article& article = NewArticle(key.first, artnr, pattern.genart, "");
      ChooseLinks(article, 2);
    }
  }

  // Kits list their components: articles of the component kinds from the same supplier,
  // made when the supplier has none.
  std::size_t count = articles_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (articles_[i].genart->kitParts.empty()) continue;
    for (int partKind : articles_[i].genart->kitParts) {
      auto found = bySupplierKind.find({articles_[i].dlnr, partKind});
      int part = -1;
      if (found != bySupplierKind.end()) {
        part = found->second[StableHash(articles_[i].artnr) % found->second.size()];
      } else {
        std::string artnr = UniqueVariant(articles_[i].dlnr, articles_[i].artnr, 977 + partKind);
        std::vector<std::pair<int, int>> links = articles_[i].links;
        Article& component = NewArticle(articles_[i].dlnr, artnr, FindGenericArticle(partKind), "");
        component.links = links;
        part = component.id - 1;
        bySupplierKind[{component.dlnr, partKind}].push_back(part);
      }
      sets_.push_back({articles_[i].id, articles_[part].id});
    }
  }
}

void WorldBuilder::Write(SqliteDb& db) const {
  SqliteStatement insertSupplier(db, "INSERT INTO suppliers VALUES(?,?)");
  for (const auto& [dlnr, name] : supplierNames_) insertSupplier.Bind(1, dlnr).Bind(2, name).Run();

  SqliteStatement insertNode(db, "INSERT INTO nodes VALUES(?,?,?,?)");
  int ord = 0;
  for (const CategoryNode& node : CategoryTree()) insertNode.Bind(1, node.key).Bind(2, node.parent).Bind(3, std::string(node.name)).Bind(4, ord++).Run();
  SqliteStatement insertGenart(db, "INSERT INTO genarts VALUES(?,?,?)");
  for (const GenericArticle& genart : GenericArticles()) {
    insertGenart.Bind(1, genart.number).Bind(2, genart.node).Bind(3, std::string(genart.name)).Run();
  }

  SqliteStatement insertMake(db, "INSERT INTO makes VALUES(?,?,?)");
  for (const Make& make : makes_) insertMake.Bind(1, make.id).Bind(2, make.kind).Bind(3, make.name).Run();
  SqliteStatement insertModel(db, "INSERT INTO models VALUES(?,?,?,?,?,?)");
  for (const Model& model : models_) {
    insertModel.Bind(1, model.id).Bind(2, model.make).Bind(3, model.kind).Bind(4, model.name).Bind(5, model.from).Bind(6, model.to).Run();
  }
  SqliteStatement insertType(db, "INSERT INTO types VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  for (const Type& t : types_) {
    insertType.Bind(1, t.id).Bind(2, t.model).Bind(3, t.kind).Bind(4, t.name).Bind(5, t.from).Bind(6, t.to)
        .Bind(7, t.ccm).Bind(8, t.kw).Bind(9, t.km).Bind(10, t.engine).Bind(11, t.body).Bind(12, t.drive)
        .Bind(13, t.enginekind).Bind(14, t.fuel).Bind(15, t.cyl).Bind(16, t.valves).Run();
  }

  std::unordered_map<std::string, std::vector<const zunar::catalogue::SourceSymbol*>> symbolsByProduct;
  for (const auto& symbol : source_.symbols) symbolsByProduct[symbol.numer].push_back(&symbol);
  std::map<int, std::vector<int>> articlesByKind;  // part kind -> article indexes
  for (const Article& article : articles_) articlesByKind[article.genart->number].push_back(article.id - 1);

  SqliteStatement insertArticle(db, "INSERT INTO articles VALUES(?,?,?,?,?,?,?,?)");
  SqliteStatement insertLink(db, "INSERT INTO links VALUES(?,?,?,?)");
  SqliteStatement insertCriterion(db, "INSERT INTO criteria VALUES(?,?,?,?,?,?)");
  SqliteStatement insertNumber(db, "INSERT INTO numbers VALUES(?,?,?,?,?)");
  SqliteStatement insertFile(db, "INSERT OR IGNORE INTO files VALUES(?,?,?,?,?)");
  for (const Article& article : articles_) {
    const GenericArticle& genart = *article.genart;
    std::string key = article.dlnr + "|" + article.artnr;

    // Criteria; the key criteria also make the short description ("Oś przednia, wentylowana").
    std::string descr;
    int criterionOrd = 0;
    for (const CriterionDef& def : genart.criteria) {
      std::uint64_t hash = StableHash(key, 17 + criterionOrd);
      std::string value, unit;
      if (def.kind == 'N') {
        int steps = (def.to - def.from) / std::max(1, def.step) + 1;
        value = std::to_string(def.from + static_cast<int>(hash % steps) * def.step);
        unit = def.unit;
      } else {
        value = def.texts[hash % def.texts.size()];
        if (def.kind == 'K' && descr.size() < 40) descr += (descr.empty() ? "" : ", ") + value;
      }
      insertCriterion.Bind(1, article.id).Bind(2, criterionOrd++).Bind(3, std::string(def.name)).Bind(4, value)
          .Bind(5, unit).Bind(6, std::string(1, def.kind)).Run();
    }
    insertArticle.Bind(1, article.id).Bind(2, article.dlnr).Bind(3, article.artnr).Bind(4, genart.number)
        .Bind(5, descr).Bind(6, std::string(genart.unit)).Bind(7, genart.quantity).Bind(8, article.numer).Run();

    std::set<std::pair<int, int>> seenLinks;
    for (const auto& [modelIndex, type] : article.links) {
      if (!seenLinks.insert({modelIndex, type}).second) continue;
      insertLink.Bind(1, models_[modelIndex].id).Bind(2, type).Bind(3, genart.number).Bind(4, article.id).Run();
    }

    // Numbers: the article number, trade and user numbers, OE numbers, EAN.
    auto addNumber = [&](const char* kind, const std::string& display, const std::string& brand) {
      std::string normal = NormalizeNumber(display);
      if (normal.empty()) return;
      insertNumber.Bind(1, std::string(kind)).Bind(2, normal).Bind(3, article.id).Bind(4, display).Bind(5, brand).Run();
    };
    addNumber("A", article.artnr, "");
    if (NormalizeNumber(article.artnr) != article.artnr) addNumber("U", NormalizeNumber(article.artnr), "");
    if (!article.symbol.empty() && NormalizeNumber(article.symbol) != NormalizeNumber(article.artnr)) {
      addNumber("U", Trim(article.symbol), "");
    }
    const auto& sameKind = articlesByKind[genart.number];
    for (int i = 0; i < 2 && sameKind.size() > 1; ++i) {
      const Article& other = articles_[sameKind[StableHash(key, 41 + i) % sameKind.size()]];
      if (other.dlnr != article.dlnr) addNumber("U", other.artnr, supplierNames_.at(other.dlnr));
    }
    auto symbols = symbolsByProduct.find(article.numer);
    bool anyOe = false;
    if (!article.numer.empty() && symbols != symbolsByProduct.end()) {
      for (const auto* symbol : symbols->second) {
        addNumber("O", Trim(symbol->symbol), Trim(symbol->id));
        anyOe = true;
      }
    }
    if (!anyOe) {
      std::set<int> makesDone;
      for (const auto& [modelIndex, type] : article.links) {
        int makeId = models_[modelIndex].make;
        if (makesDone.size() >= 2 || !makesDone.insert(makeId).second) continue;
        const std::string& makeName = makeNameById_.at(makeId);
        addNumber("O", OeNumber(makeName, StableHash(key, 53 + makeId)), makeName);
      }
    }
    std::uint64_t eanHash = StableHash(key, 61);
    if (eanHash % 10 != 0) addNumber("E", Ean13(eanHash / 10), "");

    // Pictures (type "3" JPEG, sometimes "1") and documents (type "2", PDF).
    std::uint64_t fileHash = StableHash(key, 99);
    std::string stem = NormalizeNumber(article.artnr);
    std::replace(stem.begin(), stem.end(), '/', '_');
    std::replace(stem.begin(), stem.end(), '\\', '_');
    std::vector<std::pair<std::string, std::string>> files;  // type, name
    int pictures = fileHash % 6 == 0 ? 0 : 1 + static_cast<int>(fileHash / 6 % 2);
    for (int n = 1; n <= pictures; ++n) {
      std::string type = (n == 1 && fileHash % 7 == 0) ? "1" : "3";
      std::string name = (n == 1 && fileHash % 5 == 0) ? Trim(article.artnr) : stem + "_" + std::to_string(n);
      std::replace(name.begin(), name.end(), '/', '_');
      std::replace(name.begin(), name.end(), '\\', '_');
      files.push_back({type, name});
    }
    if (fileHash % 4 == 0) {
      auto document = std::make_pair(std::string("2"), "INSTR " + stem);
      if (fileHash % 8 == 0) files.insert(files.begin(), document);
      else files.push_back(document);
    }
    int fileOrd = 0;
    for (const auto& [type, name] : files) {
      insertFile.Bind(1, MediaFolder(type, article.dlnr)).Bind(2, name).Bind(3, type).Bind(4, article.id)
          .Bind(5, fileOrd++).Run();
    }
  }

  // Supersessions: the catalogue's replacements within one supplier, and some older numbers.
  SqliteStatement insertSupersession(db, "INSERT INTO supersessions VALUES(?,?,?)");
  for (const auto& replacement : source_.replacements) {
    auto from = articleByNumer_.find(replacement.id1), to = articleByNumer_.find(replacement.id2);
    if (from == articleByNumer_.end() || to == articleByNumer_.end()) continue;
    const Article& oldArticle = articles_[from->second];
    const Article& newArticle = articles_[to->second];
    if (oldArticle.dlnr != newArticle.dlnr || oldArticle.id == newArticle.id) continue;
    insertSupersession.Bind(1, oldArticle.id).Bind(2, std::string("1")).Bind(3, newArticle.artnr).Run();
    insertSupersession.Bind(1, newArticle.id).Bind(2, std::string("0")).Bind(3, oldArticle.artnr).Run();
  }
  for (const Article& article : articles_) {
    std::uint64_t hash = StableHash(article.dlnr + "|" + article.artnr, 71);
    if (hash % 12 == 0) {
      insertSupersession.Bind(1, article.id).Bind(2, std::string("0")).Bind(3, VariantNumber(article.artnr, hash)).Run();
    }
  }

  SqliteStatement insertSet(db, "INSERT INTO sets VALUES(?,?)");
  for (const auto& [kit, part] : sets_) insertSet.Bind(1, kit).Bind(2, part).Run();
}

}  // namespace

void WriteTecdocWorld(const CatalogueSource& source, const std::filesystem::path& dir) {
  std::filesystem::path target = TecdocDatabasePath(dir);
  std::filesystem::create_directories(target.parent_path());
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  std::filesystem::remove(temporary);

  WorldBuilder builder(source);
  builder.Build();
  {
    SqliteDb db(temporary, SqliteDb::Mode::kCreate);
    db.Exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    db.Exec("BEGIN");
    db.Exec(kSchema);
    builder.Write(db);
    db.Exec(kIndexes);
    db.Exec("COMMIT");
  }
  std::filesystem::rename(temporary, target);
}

}  // namespace zunar::server
