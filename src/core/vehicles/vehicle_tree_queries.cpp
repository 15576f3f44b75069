#include "core/vehicles/vehicle_tree_queries.h"

#include <exception>

#include "core/catalogue/sqlite_db.h"

namespace zunar::vehicles {
namespace {

using catalogue::SqliteDatabase;
using catalogue::SqliteStatement;

std::vector<TMmtEntry> Read(const std::filesystem::path& database, const std::string& sql, const std::string* key,
                            bool typeColumns) {
  std::vector<TMmtEntry> out;
  try {
    SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
    SqliteStatement st = db.Prepare(sql);
    if (key) st.Bind(1, *key);
    while (st.Step()) {
      TMmtEntry e;
      e.numer = st.Text(0);
      e.nazwa = st.Text(1);
      if (typeColumns) {
        e.cyl = st.Text(2);
        e.zaw = st.Text(3);
        e.kw = st.Text(4);
        e.km = st.Text(5);
        e.ccm = st.Text(6);
        e.kod = st.Text(7);
      }
      out.push_back(std::move(e));
    }
  } catch (const std::exception&) {
    out.clear();
  }
  return out;
}

// Model links; the type links add the type's name. The number is parameter 1.
const char* const kModelLinks =
    "select x.nazwa||'  '||y.nazwa||' '||'' from towmod,(select * from mmt where poziom=0) as x,"
    "(select * from mmt where poziom=1) as y where x.numer=towmod.m1 and y.numerp=x.numer and "
    "y.numer=towmod.m2 and trim(towmod.m3)='' and towmod.towar = ?1";
const char* const kTypeLinks =
    "select x.nazwa||'  '||y.nazwa||' '||z.nazwa from towmod,(select * from mmt where poziom=0) as x,"
    "(select * from mmt where poziom=1) as y,(select * from mmt where poziom=2) as z where "
    "x.numer=towmod.m1 and y.numerp=x.numer and y.numer=towmod.m2 and z.numerp=y.numer and "
    "z.numer=towmod.m3  and towmod.towar = ?1";

std::string Shown(const char* sql, const std::string& numer) {
  std::string text = sql;
  const auto at = text.rfind("?1");
  return text.replace(at, 2, catalogue::SqlQuote(numer));
}

}  // namespace

std::vector<TMmtEntry> ReadMakes(const std::filesystem::path& database) {
  return Read(database, "select numer,nazwa from mmt where numerp=0 and poziom='0' order by nazwa;", nullptr, false);
}

std::vector<TMmtEntry> ReadModels(const std::filesystem::path& database, const std::string& makeKey) {
  return Read(database, "select numer,nazwa from mmt where numerp=?1 and poziom='1' order by nazwa", &makeKey, false);
}

std::vector<TMmtEntry> ReadTypes(const std::filesystem::path& database, const std::string& modelKey) {
  return Read(database,
              "select numer,nazwa,cyl,zaw,kw,km,ccm,kod from mmt where numerp=?1 and poziom='2' order by nazwa",
              &modelKey, true);
}

std::string TypeEntryText(const TMmtEntry& t) {
  return t.nazwa + "//" + t.cyl + "//" + t.zaw + "//" + t.kw + "//" + t.km + "//" + t.ccm + "//" + t.kod;
}

std::string VehicleCode(const std::string& makeKey, const std::string& modelKey, const std::string& typeKey) {
  return makeKey + modelKey + typeKey;
}

std::vector<std::string> ReadApplicability(const std::filesystem::path& database, const std::string& numer,
                                           std::vector<std::string>* log) {
  std::vector<std::string> lines;
  if (log) {
    log->push_back("pow_wl_model:" + Shown(kModelLinks, numer));
    log->push_back("pow_wl_typ:" + Shown(kTypeLinks, numer));
  }
  try {
    SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
    for (const char* sql : {kModelLinks, kTypeLinks}) {
      SqliteStatement st = db.Prepare(sql);
      st.Bind(1, numer);
      while (st.Step()) lines.push_back(st.Text(0));
    }
  } catch (const std::exception&) {
    lines.clear();
  }
  return lines;
}

}  // namespace zunar::vehicles
