// The wholesaler's product-group tree, for all products or for the products linked to one vehicle
// ("/TREE/"), and the products of a group with their stock ("/TREEPARTS/").
//
// The vehicle code "mmt" is the make, model and type keys written one after another; a code that
// ends in "%%%%%" means every type of the model. A product linked to a whole model (empty type)
// belongs to each of its types.
#include "server/endpoints/order_server.h"
#include "server/endpoints/wire_values.h"

#include <set>

namespace zunar::server {
namespace {

constexpr const char* kParentPrefix = "N-";
constexpr int kMaxParts = 500;

// SQL condition (on table alias l of vehicle_links) and its bound value for a vehicle code.
struct VehicleFilter {
  std::string condition;
  std::string value;
};

VehicleFilter ForVehicle(const std::string& mmt) {
  const std::string all = "%%%%%";
  if (mmt.size() > all.size() && mmt.compare(mmt.size() - all.size(), all.size(), all) == 0)
    return {"l.m1 || l.m2 = ?1", mmt.substr(0, mmt.size() - all.size())};
  return {"(l.m1 || l.m2 || l.m3 = ?1 OR (trim(l.m3) = '' AND length(?1) > length(l.m1 || l.m2) AND "
          "substr(?1, 1, length(l.m1 || l.m2)) = l.m1 || l.m2))",
          mmt};
}

}  // namespace

nlohmann::json OrderServer::Tree(const Call& call) {
  std::string mmt = Trim(MemberText(call.dane, "mmt"));
  // Groups to show: every group, or those that hold a product linked to the vehicle.
  std::set<std::string> wanted;
  bool filtered = !mmt.empty();
  if (filtered) {
    VehicleFilter f = ForVehicle(mmt);
    SqliteStatement st(call.db, "SELECT DISTINCT p.grupa FROM vehicle_links l JOIN products p ON p.numer = l.towar "
                                "WHERE " + f.condition);
    st.Bind(1, f.value);
    while (st.Step()) wanted.insert(st.Text(0));
  }
  nlohmann::json wynik = nlohmann::json::array();
  std::set<std::string> parents;
  std::vector<std::pair<std::string, nlohmann::json>> children;
  SqliteStatement groups(call.db, "SELECT symbol, nazwa, parent FROM groups ORDER BY parent, nazwa");
  while (groups.Step()) {
    std::string symbol = groups.Text(0);
    if (filtered && !wanted.count(symbol)) continue;
    std::string parent = groups.Text(2);
    std::string parid = parent.empty() ? "" : kParentPrefix + parent;
    if (!parent.empty()) parents.insert(parent);
    children.push_back({parent, {{"katid", symbol}, {"parid", parid}, {"nazwa", groups.Text(1)}}});
  }
  SqliteStatement tops(call.db, "SELECT id, nazwa FROM parent_groups ORDER BY nazwa");
  while (tops.Step()) {
    if (!parents.count(tops.Text(0))) continue;
    wynik.push_back({{"katid", kParentPrefix + tops.Text(0)}, {"parid", ""}, {"nazwa", tops.Text(1)}});
  }
  for (auto& [parent, node] : children) {
    if (parent.empty()) wynik.push_back(node);
  }
  for (auto& [parent, node] : children) {
    if (!parent.empty()) wynik.push_back(node);
  }
  return {{"TREE", true}, {"wynik", wynik}};
}

nlohmann::json OrderServer::TreeParts(const Call& call) {
  std::string katid = Trim(MemberText(call.dane, "katid"));
  std::string mmt = Trim(MemberText(call.dane, "mmt"));
  std::vector<std::string> warehouses = SplitWarehouseList(MemberText(call.dane, "mglist"));
  if (katid.empty()) return Refusal("TREEPARTS", "Nie wybrano grupy.");

  std::string groupCondition = "p.grupa = ?2";
  if (katid.rfind(kParentPrefix, 0) == 0) {
    katid = katid.substr(2);
    groupCondition = "p.grupa IN (SELECT symbol FROM groups WHERE parent = ?2)";
  }
  std::string sql;
  std::string first;
  if (mmt.empty()) {
    sql = "SELECT p.numer FROM products p WHERE ?1 = ?1 AND " + groupCondition;
  } else {
    VehicleFilter f = ForVehicle(mmt);
    first = f.value;
    sql = "SELECT DISTINCT p.numer FROM products p JOIN vehicle_links l ON l.towar = p.numer WHERE " +
          f.condition + " AND " + groupCondition;
  }
  sql += " ORDER BY p.symbol LIMIT " + std::to_string(kMaxParts);
  SqliteStatement st(call.db, sql);
  st.Bind(1, first).Bind(2, katid);
  SqliteStatement stock(call.db, "SELECT ilosc FROM stock WHERE numer = ? AND mg = ?");
  nlohmann::json wynik = nlohmann::json::array();
  while (st.Step()) {
    std::string numer = st.Text(0);
    double sum = 0;
    for (const auto& mg : warehouses) {
      stock.Reset();
      stock.Bind(1, numer).Bind(2, mg);
      if (stock.Step()) sum += stock.Double(0);
    }
    wynik.push_back({{"numer", numer}, {"sum", sum}});
  }
  return {{"TREEPARTS", true}, {"wynik", wynik}};
}

}  // namespace zunar::server
