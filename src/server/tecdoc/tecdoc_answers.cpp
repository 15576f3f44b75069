#include "server/tecdoc/tecdoc_answers.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "server/world/sqlite_db.h"
#include "server/tecdoc/tecdoc_keys.h"
#include "server/tecdoc/tecdoc_table.h"

namespace zunar::server::tecdoc {
namespace {

constexpr int kSearchLimit = 500;

std::vector<std::string> Split(const std::string& text, char delimiter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(delimiter, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

bool ParseKey(const std::string& text, std::int64_t& value) {
  std::string trimmed = Trim(text);
  if (trimmed.empty() || trimmed.size() > 12 ||
      !std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    return false;
  }
  value = std::stoll(trimmed);
  return true;
}

// Everything after the first `count` segments of `path`, or nullopt when there are fewer.
std::optional<std::string> Tail(const std::string& path, int count) {
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    at = path.find('/', at);
    if (at == std::string::npos) return std::nullopt;
    ++at;
  }
  return path.substr(at);
}

struct ArticleRow {
  std::int64_t id = 0;
  std::string dlnr, artnr, supplier, genartName, descr, unit, numer;
  std::int64_t genart = 0, qty = 0;
};

class Query {
 public:
  explicit Query(const SqliteDb& db) : db_(db) {}

  // kind: 0 passenger cars, 1 trucks
  std::optional<std::string> Mmt(int kind, const std::vector<std::string>& seg, const std::string& rest);
  std::optional<std::string> Info(const std::string& what, const std::string& rest);
  std::optional<std::string> Search(const std::string& kind, const std::string& mode, const std::string& text);
  std::optional<std::string> TypeInfo(const std::string& typeKey);

 private:
  std::optional<ArticleRow> FindArticle(const std::string& key);
  bool FindType(std::int64_t type, int kind, std::int64_t& model);
  TdTableWriter CriteriaTable(std::int64_t article);
  TdTableWriter VehicleCriteria(std::int64_t type, const ArticleRow& article);
  void PartsRows(TdTableWriter& table, std::int64_t type, std::int64_t model, std::int64_t genart, const std::string* dlnr);
  void SearchRow(TdTableWriter& table, const ArticleRow& article);
  std::optional<ArticleRow> ArticleById(std::int64_t id);

  const SqliteDb& db_;
};

constexpr const char* kArticleColumns =
    "SELECT a.id, a.dlnr, a.artnr, s.name, g.name, a.descr, a.unit, a.numer, a.genart, a.qty FROM articles a "
    "JOIN suppliers s ON s.dlnr = a.dlnr JOIN genarts g ON g.id = a.genart ";

ArticleRow ReadArticle(const SqliteStatement& st) {
  ArticleRow row;
  row.id = st.Int(0);
  row.dlnr = st.Text(1);
  row.artnr = st.Text(2);
  row.supplier = st.Text(3);
  row.genartName = st.Text(4);
  row.descr = st.Text(5);
  row.unit = st.Text(6);
  row.numer = st.Text(7);
  row.genart = st.Int(8);
  row.qty = st.Int(9);
  return row;
}

std::optional<ArticleRow> Query::FindArticle(const std::string& key) {
  std::string dlnr, artnr;
  if (!ParseArticleKey(key, dlnr, artnr)) return std::nullopt;
  SqliteStatement st(db_, std::string(kArticleColumns) + "WHERE a.dlnr = ? AND a.artnr = ?");
  st.Bind(1, dlnr).Bind(2, artnr);
  if (!st.Step()) return std::nullopt;
  return ReadArticle(st);
}

std::optional<ArticleRow> Query::ArticleById(std::int64_t id) {
  SqliteStatement st(db_, std::string(kArticleColumns) + "WHERE a.id = ?");
  st.Bind(1, id);
  if (!st.Step()) return std::nullopt;
  return ReadArticle(st);
}

bool Query::FindType(std::int64_t type, int kind, std::int64_t& model) {
  SqliteStatement st(db_, "SELECT model FROM types WHERE id = ? AND kind = ?");
  st.Bind(1, type).Bind(2, kind);
  if (!st.Step()) return false;
  model = st.Int(0);
  return true;
}

TdTableWriter Query::CriteriaTable(std::int64_t article) {
  TdTableWriter table;
  SqliteStatement st(db_, "SELECT name, value, unit, kind, ord FROM criteria WHERE article = ? ORDER BY ord");
  st.Bind(1, article);
  while (st.Step()) {
    std::string value = st.Text(1), unit = st.Text(2);
    std::string withUnit = unit.empty() ? value : value + " " + unit;
    table.AddRow({Cp852(st.Text(0)), Cp852(value), Cp852(withUnit), Ansi(std::to_string(st.Int(4) + 1)), Ansi(st.Text(3))});
  }
  return table;
}

// Criteria of an article for one vehicle: what the linkage adds (fuel, engine, equipment).
TdTableWriter Query::VehicleCriteria(std::int64_t type, const ArticleRow& article) {
  TdTableWriter table;
  SqliteStatement linked(db_,
                         "SELECT 1 FROM links l JOIN types t ON t.id = ? WHERE l.article = ? AND l.model = t.model "
                         "AND (l.type = 0 OR l.type = t.id) LIMIT 1");
  linked.Bind(1, type).Bind(2, article.id);
  if (!linked.Step()) return table;
  SqliteStatement st(db_, "SELECT fuel, engine, body, yfrom FROM types WHERE id = ?");
  st.Bind(1, type);
  if (!st.Step()) return table;
  std::uint64_t hash = StableHash(article.dlnr + "|" + article.artnr, static_cast<std::uint64_t>(type));
  table.AddRow({Cp852("Rodzaj paliwa"), Cp852(st.Text(0)), Cp852(st.Text(0)), Ansi("101"), Ansi("K")});
  if (!st.Text(1).empty()) {
    table.AddRow({Cp852("Kod silnika"), Cp852(st.Text(1)), Cp852(st.Text(1)), Ansi("102"), Ansi("A")});
  }
  table.AddRow({Cp852("Rodzaj nadwozia"), Cp852(st.Text(2)), Cp852(st.Text(2)), Ansi("103"), Ansi("K")});
  if (hash % 3 == 0) {
    table.AddRow({Cp852("Wyposażenie pojazdu"), Cp852(hash % 2 ? "dla pojazdów z ABS" : "dla pojazdów bez ABS"),
                  Cp852(hash % 2 ? "dla pojazdów z ABS" : "dla pojazdów bez ABS"), Ansi("104"), Ansi("K")});
  }
  std::string from = st.Text(3);
  if (hash % 4 == 1 && from.size() == 6) {
    std::string text = from.substr(0, 4) + "/" + from.substr(4, 2);
    table.AddRow({Cp852("Rok produkcji od"), Cp852(text), Cp852(text), Ansi("105"), Ansi("")});
  }
  return table;
}

void Query::PartsRows(TdTableWriter& table, std::int64_t type, std::int64_t model, std::int64_t genart,
                      const std::string* dlnr) {
  std::string sql = std::string(kArticleColumns) +
                    "WHERE a.id IN (SELECT article FROM links WHERE model = ? AND genart = ? AND (type = 0 OR type = ?))";
  if (dlnr) sql += " AND a.dlnr = ?";
  sql += " ORDER BY s.name, a.artnr";
  SqliteStatement st(db_, sql);
  st.Bind(1, model).Bind(2, genart).Bind(3, type);
  if (dlnr) st.Bind(4, *dlnr);
  while (st.Step()) {
    ArticleRow row = ReadArticle(st);
    table.AddRow({Ansi(row.artnr), Ansi(row.dlnr), Cp852(row.supplier), Ansi(std::to_string(row.genart)),
                  Ansi(std::to_string(row.id)), Ansi(row.descr)});
  }
}

void Query::SearchRow(TdTableWriter& table, const ArticleRow& article) {
  table.AddRow({Ansi(article.artnr), Ansi(article.dlnr), Ansi(article.supplier), Cp852(article.genartName),
                Ansi(std::to_string(article.genart)), Ansi(""), Cp852(article.descr)});
}

std::optional<std::string> Query::TypeInfo(const std::string& typeKey) {
  std::int64_t type = 0;
  if (!ParseKey(typeKey, type)) return std::nullopt;
  SqliteStatement st(db_, "SELECT body, drive, enginekind, fuel, cyl, valves, engine FROM types WHERE id = ?");
  st.Bind(1, type);
  if (!st.Step()) return std::nullopt;
  TdTableWriter table;
  static const char* const kNames[] = {"RNadwozia", "RNapedu", "RSilnika", "RPaliwa", "Cylindry", "Zawory", "KodSilnika"};
  for (int i = 0; i < 7; ++i) {
    if (!st.Text(i).empty()) table.AddRow({Ansi(kNames[i]), Cp852(st.Text(i))});
  }
  return table.Text();
}

std::optional<std::string> Query::Mmt(int kind, const std::vector<std::string>& seg, const std::string& rest) {
  // seg[0] is the operation; `rest` everything after "mmt/<kind>/".
  TdTableWriter table;
  const std::string& op = seg[0];
  if (op == "marki" && seg.size() == 1) {
    SqliteStatement st(db_, "SELECT id, name FROM makes WHERE kind = ? ORDER BY name");
    st.Bind(1, kind);
    while (st.Step()) table.AddRow({Ansi(std::to_string(st.Int(0))), Ansi(st.Text(1))});
    return table.Text();
  }
  if (op == "modele" && seg.size() == 2) {
    std::int64_t make = 0;
    if (!ParseKey(seg[1], make)) return std::nullopt;
    SqliteStatement known(db_, "SELECT 1 FROM makes WHERE id = ? AND kind = ?");
    known.Bind(1, make).Bind(2, kind);
    if (!known.Step()) return std::nullopt;
    SqliteStatement st(db_, "SELECT id, name, yfrom, yto FROM models WHERE make = ? ORDER BY name, id");
    st.Bind(1, make);
    while (st.Step()) {
      table.AddRow({Ansi(std::to_string(st.Int(0))), Ansi(st.Text(1)), Ansi(st.Text(2)), Ansi(st.Text(3))});
    }
    return table.Text();
  }
  if (op == "typy" && seg.size() == 2) {
    std::int64_t model = 0;
    if (!ParseKey(seg[1], model)) return std::nullopt;
    SqliteStatement known(db_, "SELECT 1 FROM models WHERE id = ? AND kind = ?");
    known.Bind(1, model).Bind(2, kind);
    if (!known.Step()) return std::nullopt;
    SqliteStatement st(db_,
                       "SELECT id, name, yfrom, yto, ccm, kw, km, engine FROM types WHERE model = ? ORDER BY name, id");
    st.Bind(1, model);
    while (st.Step()) {
      table.AddRow({Ansi(std::to_string(st.Int(0))), Ansi(st.Text(1)), Ansi(st.Text(2)), Ansi(st.Text(3)),
                    Ansi(st.Text(4)), Ansi(st.Text(5)), Ansi(st.Text(6)), Ansi(st.Text(7))});
    }
    return table.Text();
  }
  if (op == "tree" && seg.size() == 4 && seg[1] == "node" && seg[2] == "genartnr") {
    std::int64_t node = 0;
    if (!ParseKey(seg[3], node)) return std::nullopt;
    SqliteStatement known(db_, "SELECT 1 FROM nodes WHERE id = ?");
    known.Bind(1, node);
    if (!known.Step()) return std::nullopt;
    SqliteStatement st(db_,
                       "WITH RECURSIVE sub(id) AS (SELECT ? UNION SELECT n.id FROM nodes n JOIN sub ON n.parent = sub.id) "
                       "SELECT g.name, g.id FROM genarts g JOIN sub ON g.node = sub.id ORDER BY g.name");
    st.Bind(1, node);
    while (st.Step()) table.AddRow({Cp852(st.Text(0)), Ansi(std::to_string(st.Int(1)))});
    return table.Text();
  }
  if (op == "tree" && seg.size() == 2) {
    std::int64_t type = 0, model = 0;
    if (!ParseKey(seg[1], type) || !FindType(type, kind, model)) return std::nullopt;
    // The nodes that lead to part kinds this vehicle has parts of.
    std::set<std::int64_t> wanted;
    SqliteStatement kinds(db_,
                          "SELECT DISTINCT g.node FROM links l JOIN genarts g ON g.id = l.genart "
                          "WHERE l.model = ? AND (l.type = 0 OR l.type = ?)");
    kinds.Bind(1, model).Bind(2, type);
    std::map<std::int64_t, std::int64_t> parents;
    SqliteStatement all(db_, "SELECT id, parent FROM nodes");
    while (all.Step()) parents[all.Int(0)] = all.Int(1);
    while (kinds.Step()) {
      for (std::int64_t node = kinds.Int(0); node != 0 && parents.count(node) && wanted.insert(node).second;) {
        node = parents[node];
      }
    }
    SqliteStatement st(db_, "SELECT parent, id, name FROM nodes ORDER BY ord");
    while (st.Step()) {
      if (wanted.count(st.Int(1))) {
        table.AddRow({Ansi(std::to_string(st.Int(0))), Ansi(std::to_string(st.Int(1))), Cp852(st.Text(2))});
      }
    }
    return table.Text();
  }
  if ((op == "markepartsfull" || op == "parts") && seg.size() == 3) {
    std::int64_t type = 0, model = 0, genart = 0;
    if (!ParseKey(seg[1], type) || !ParseKey(seg[2], genart) || !FindType(type, kind, model)) return std::nullopt;
    if (op == "parts") {
      PartsRows(table, type, model, genart, nullptr);
      return table.Text();
    }
    SqliteStatement st(db_,
                       "SELECT a.dlnr, s.name, a.artnr FROM articles a JOIN suppliers s ON s.dlnr = a.dlnr "
                       "WHERE a.id IN (SELECT article FROM links WHERE model = ? AND genart = ? AND (type = 0 OR type = ?)) "
                       "ORDER BY s.name, a.dlnr, a.artnr");
    st.Bind(1, model).Bind(2, genart).Bind(3, type);
    std::string dlnr, name, joined;
    int count = 0;
    auto flush = [&] {
      if (count > 0) table.AddRow({Ansi(dlnr), Cp852(name), Ansi(std::to_string(count)), Ansi(joined)});
    };
    while (st.Step()) {
      if (st.Text(0) != dlnr) {
        flush();
        dlnr = st.Text(0);
        name = st.Text(1);
        joined.clear();
        count = 0;
      }
      joined += st.Text(2) + "$";
      ++count;
    }
    flush();
    return table.Text();
  }
  if (op == "parts_per_dlnr" && seg.size() == 4) {
    std::int64_t type = 0, model = 0, genart = 0;
    std::string dlnr = Trim(seg[1]);
    if (dlnr.empty() || !ParseKey(seg[2], type) || !ParseKey(seg[3], genart) || !FindType(type, kind, model)) {
      return std::nullopt;
    }
    PartsRows(table, type, model, genart, &dlnr);
    return table.Text();
  }
  if (op == "part" && seg.size() >= 3 && seg[1] == "kryteria") {
    std::int64_t type = 0, model = 0;
    auto key = Tail(rest, 3);  // part/kryteria/<type>/K
    if (!key || !ParseKey(seg[2], type) || !FindType(type, kind, model)) return std::nullopt;
    auto article = FindArticle(*key);
    if (!article) return std::nullopt;
    return VehicleCriteria(type, *article).Text();
  }
  return std::nullopt;
}

std::optional<std::string> Query::Info(const std::string& what, const std::string& rest) {
  std::string key = rest;
  std::int64_t make = 0;
  if (what == "zastosowanie_marki_modele") {
    std::size_t slash = rest.find('/');
    if (slash == std::string::npos || !ParseKey(rest.substr(0, slash), make)) return std::nullopt;
    key = rest.substr(slash + 1);
  }
  auto article = FindArticle(key);
  if (!article) return std::nullopt;
  TdTableWriter table;
  if (what == "artID") {
    SearchRow(table, *article);
  } else if (what == "fotki") {
    SqliteStatement st(db_, "SELECT file, type FROM files WHERE article = ? ORDER BY ord");
    st.Bind(1, article->id);
    while (st.Step()) table.AddRow({Ansi(st.Text(0)), Ansi(st.Text(1))});
  } else if (what == "numerEAN") {
    SqliteStatement st(db_, "SELECT display FROM numbers WHERE article = ? AND kind = 'E'");
    st.Bind(1, article->id);
    while (st.Step()) table.AddRow({Ansi(st.Text(0))});
  } else if (what == "package") {
    table.AddRow({Ansi(article->unit), Ansi(std::to_string(article->qty))});
  } else if (what == "supersend") {
    SqliteStatement st(db_, "SELECT direction, other FROM supersessions WHERE article = ? ORDER BY rowid");
    st.Bind(1, article->id);
    while (st.Step()) table.AddRow({Ansi(st.Text(0)), Cp852(st.Text(1))});
  } else if (what == "zestaw" || what == "wzestaw") {
    SqliteStatement st(db_, what == "zestaw"
                                ? "SELECT a.artnr FROM sets s JOIN articles a ON a.id = s.part WHERE s.kit = ? ORDER BY s.rowid"
                                : "SELECT a.artnr FROM sets s JOIN articles a ON a.id = s.kit WHERE s.part = ? ORDER BY s.rowid");
    st.Bind(1, article->id);
    while (st.Step()) table.AddRow({Ansi(st.Text(0))});
  } else if (what == "kryteria") {
    return CriteriaTable(article->id).Text();
  } else if (what == "wykazOE") {
    SqliteStatement st(db_, "SELECT brand, display FROM numbers WHERE article = ? AND kind = 'O' ORDER BY brand, display");
    st.Bind(1, article->id);
    while (st.Step()) table.AddRow({Cp852(st.Text(0)), Cp852(st.Text(1))});
  } else if (what == "wykazTrade") {
    SqliteStatement st(db_, "SELECT display FROM numbers WHERE article = ? AND kind = 'U' ORDER BY rowid");
    st.Bind(1, article->id);
    while (st.Step()) table.AddRow({Cp852(st.Text(0))});
  } else if (what == "zastosowanie_marki") {
    SqliteStatement st(db_,
                       "SELECT DISTINCT k.id, k.name FROM links l JOIN models m ON m.id = l.model "
                       "JOIN makes k ON k.id = m.make WHERE l.article = ? ORDER BY k.name");
    st.Bind(1, article->id);
    while (st.Step()) table.AddRow({Ansi(std::to_string(st.Int(0))), Cp852(st.Text(1))});
  } else if (what == "zastosowanie_marki_modele") {
    SqliteStatement st(db_,
                       "SELECT DISTINCT m.id, t.id, m.name, t.name, t.yfrom, t.yto, t.kw, t.km, t.ccm "
                       "FROM links l JOIN models m ON m.id = l.model JOIN types t ON t.model = m.id "
                       "WHERE l.article = ? AND m.make = ? AND (l.type = 0 OR l.type = t.id) ORDER BY m.name, t.name, t.id");
    st.Bind(1, article->id).Bind(2, make);
    while (st.Step()) {
      table.AddRow({Ansi(std::to_string(st.Int(0))), Ansi(std::to_string(st.Int(1))),
                    Cp852(st.Text(2) + " " + st.Text(3)), Ansi(st.Text(4)), Ansi(st.Text(5)), Ansi(st.Text(6)),
                    Ansi(st.Text(7)), Ansi(st.Text(8))});
    }
  } else {
    return std::nullopt;
  }
  return table.Text();
}

std::optional<std::string> Query::Search(const std::string& kindName, const std::string& mode, const std::string& text) {
  static const std::map<std::string, std::string> kKinds = {
      {"NumerA", "A"}, {"NumerU", "U"}, {"NumerOEW", "O"}, {"NumerEAN", "E"}};
  auto kind = kKinds.find(kindName);
  if (kind == kKinds.end()) return std::nullopt;
  std::string upperMode = mode;
  for (char& ch : upperMode) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (upperMode != "=" && upperMode != "LIKE") return std::nullopt;
  std::string key = NormalizeNumber(text);
  TdTableWriter table;
  if (key.empty()) return table.Text();
  std::string sql = "SELECT DISTINCT article FROM numbers WHERE kind = ? AND ";
  sql += upperMode == "=" ? "key = ?" : "key >= ? AND key < ?";
  sql += " ORDER BY article LIMIT " + std::to_string(kSearchLimit);
  SqliteStatement st(db_, sql);
  st.Bind(1, kind->second).Bind(2, key);
  if (upperMode != "=") st.Bind(3, key + "\xFF");
  std::vector<std::int64_t> ids;
  while (st.Step()) ids.push_back(st.Int(0));
  for (std::int64_t id : ids) {
    if (auto article = ArticleById(id)) SearchRow(table, *article);
  }
  return table.Text();
}

}  // namespace

bool ParseArticleKey(const std::string& key, std::string& dlnr, std::string& artnr) {
  std::size_t slash = key.find('/');
  if (slash == std::string::npos) return false;
  dlnr = Trim(key.substr(0, slash));
  std::string quoted = key.substr(slash + 1);
  if (dlnr.empty() || quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
  std::string inner = quoted.substr(1, quoted.size() - 2);
  artnr.clear();
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == '\\' && i + 1 < inner.size() && inner[i + 1] == '\\') {
      artnr.push_back('/');
      ++i;
    } else {
      artnr.push_back(inner[i]);
    }
  }
  artnr = Trim(artnr);
  return !artnr.empty() && artnr.find('"') == std::string::npos;
}

std::optional<std::string> TecdocAnswers::Answer(const std::string& path) const {
  std::vector<std::string> seg = Split(path, '/');
  if (seg.size() < 3 || seg[0].size() != 2 || !std::isalpha(static_cast<unsigned char>(seg[0][0])) ||
      !std::isalpha(static_cast<unsigned char>(seg[0][1])) || seg[1] != "TD") {
    return std::nullopt;
  }
  if (!pool_.Exists()) return std::nullopt;
  SqlitePool::Lease lease = pool_.Acquire();
  std::optional<std::string> answer;
  {
    Query query(lease.Db());
    const std::string& area = seg[2];
    if (area == "mmt" && seg.size() >= 5 && seg[3] == "rodzaj" && seg[4] == "info" && seg.size() == 6) {
      answer = query.TypeInfo(seg[5]);
    } else if (area == "mmt" && seg.size() >= 5 && (seg[3] == "osobowe" || seg[3] == "ciezarowe")) {
      auto rest = Tail(path, 4);
      answer = query.Mmt(seg[3] == "osobowe" ? 0 : 1, std::vector<std::string>(seg.begin() + 4, seg.end()), *rest);
    } else if (area == "info" && seg.size() >= 5) {
      answer = query.Info(seg[3], *Tail(path, 4));
    } else if (area == "szukaj" && seg.size() >= 6) {
      answer = query.Search(seg[3], seg[4], *Tail(path, 5));
    }
  }
  return answer;
}

}  // namespace zunar::server::tecdoc
