/*
 * Turns the stored tree and tree-parts answers into HTML pages and a nested node tree. Wynik pulls
 * the "wynik" array out of an answer. TreeElements flattens the tree answer into elements that
 * TreeLevelPage and BuildGroupTree then read: the first renders one level with navigation buttons,
 * and the second nests all levels recursively through AddChildren. TreePartsPage reads the parts
 * answer directly and asks the caller's lookup for each product's offer data.
 */
#include "core/vehicles/group_tree_page.h"

#include <set>

#include "core/catalogue/offer_number_format.h"
#include "core/catalogue/offer_quantity_format.h"
#include "core/catalogue/value_routines.h"
#include "core/connection/lenient_json.h"
#include "core/views/html_format.h"
#include "platform/translate.h"

namespace zunar::vehicles {
namespace {

using connection::JsonText;
using connection::Trim;
using views::THTmlPage;

// Null when the answer is not an object or its "wynik" is missing or not an array, so callers
// treat all three as no elements.
const app::Json* Wynik(const app::Json& answer) {
  if (!answer.is_object()) return nullptr;
  auto it = answer.find("wynik");
  return it != answer.end() && it->is_array() ? &*it : nullptr;
}

// Each button is a form of its own; submitting it posts the action with the key between the
// "ACT:ChildView//" and "//" markers.
void ChildButton(THTmlPage& page, const std::string& key, const std::string& classname, const std::string& caption) {
  page.FormBegin("", "ACT:ChildView//" + key + "//");
  page.Input(classname, "", "submit", caption);
  page.FormEnd();
}

void AddChildren(const std::vector<TTreeElement>& elements, TGroupNode& node, std::set<std::string>& path) {
  // path holds the keys on the current descent; when this key is already there the node stays
  // childless, so a chain in which A's descendant is listed as A again stops at the second A
  // instead of recursing forever.
  if (!path.insert(node.katid).second) return;
  for (const TTreeElement& e : elements) {
    // Exact, untrimmed comparison, so a parent key with stray blanks does not match.
    if (e.parid != node.katid) continue;
    TGroupNode child{Trim(e.nazwa), e.katid, {}};
    AddChildren(elements, child, path);
    node.children.push_back(std::move(child));
  }
  // Removed on the way back so the same key may still appear under another branch.
  path.erase(node.katid);
}

// VAT is a percentage: net 100 at VAT 23 gives 123; zero or negative VAT leaves the net price.
double Gross(double net, double vat) { return vat > 0 ? net * (1 + vat / 100) : net; }

}  // namespace

std::vector<TTreeElement> TreeElements(const app::Json& tree_info_obj) {
  std::vector<TTreeElement> out;
  const app::Json* wynik = Wynik(tree_info_obj);
  if (!wynik) return out;
  out.reserve(wynik->size());
  for (const app::Json& e : *wynik) out.push_back({JsonText(e, "katid"), JsonText(e, "parid"), JsonText(e, "nazwa")});
  return out;
}

std::optional<THTmlPage> TreeLevelPage(const std::vector<TTreeElement>& elements, const std::string& parIDIn) {
  const std::string parID = Trim(parIDIn);
  THTmlPage page;
  page.fstyle = {
      "<STYLE type=\"text/css\">",
      "table{  margin: 0px; width: 100%; padding: 0px; clear: both; float: left; position: relative;border : 0px;  "
      "border-collapse:collapse; } ",
      "td.poz0 { margin: 0px;clear: both; height : 25px ; width: 50px; align:left; }",
      "td.poz1 { margin: 0px;clear: both; height : 25px ; width: 100%; align:left; }",
      "input.butnwk { display: inline-block ; height: 23px; width:100%;align:left;font-size:11px;}",
      "input.butnwk_c { display: inline-block ; height: 23px; width:100%;align:left; font-size:11px;}",
      "</STYLE>"};
  page.TableBegin("");
  if (!parID.empty()) {
    page.TR("");
    page.TD("td.poz0", 2);
    for (const TTreeElement& e : elements) {
      // Every element whose trimmed key equals parID adds its button to this cell; the action
      // carries that element's parent, so pressing it shows the level above.
      if (Trim(e.katid) == parID) ChildButton(page, e.parid, "butnwk", Trim(e.nazwa));
    }
    page.TDEnd();
    page.TREnd();
  }
  int rows = 0;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const TTreeElement& e = elements[i];
    // Children are matched on trimmed parent keys here, unlike in BuildGroupTree.
    if (Trim(e.parid) != parID) continue;
    ++rows;
    page.TR("");
    if (!parID.empty()) {
      // Only the next array element is checked: for children at indexes 3 and 4 followed by
      // another parent's element at 5, index 3 gets T.png and index 4 gets L.png.
      const bool sibling = i + 1 < elements.size() && elements[i + 1].parid == e.parid;
      page.TD("td.poz0");
      page.RawText(sibling ? "<IMG src=\"T.png\" />" : "<IMG src=\"L.png\" />");
      page.TDEnd();
    }
    page.TD("td.poz1");
    ChildButton(page, e.katid, "butnwk_c", Trim(e.nazwa));
    page.TDEnd();
    page.TREnd();
  }
  page.TableEnd();
  // A level with no child yields nullopt even when the up row was already written.
  if (rows == 0) return std::nullopt;
  return page;
}

std::vector<TGroupNode> BuildGroupTree(const std::vector<TTreeElement>& elements) {
  std::vector<TGroupNode> tops;
  std::set<std::string> path;
  for (const TTreeElement& e : elements) {
    // Only an exactly empty parent key starts a top node; a parent key of blanks does not.
    if (!e.parid.empty()) continue;
    TGroupNode node{Trim(e.nazwa), e.katid, {}};
    AddChildren(elements, node, path);
    tops.push_back(std::move(node));
  }
  return tops;
}

THTmlPage TreePartsPage(const app::Json& treeparts_info_obj, const OfferLookup& lookup,
                        const TPartsPageAccount& account, const views::ColorRoles& roles) {
  const std::string border = views::ColorToHtml(roles.border);
  THTmlPage page;
  page.fstyle = {
      "<STYLE type=\"text/css\">",
      "body { color:" + views::ColorToHtml(roles.labelText) + ";background-color: white;margin: 1px;padding: 0px; } ",
      "table{  margin: 1px; width: 100%; padding: 0px; clear: both; float: left; position: relative;  "
      "border-collapse:collapse; }",
      "td.symbol_w { height : 17px ; width: 120px; align:left;  text-align:left; padding-left:  5px ; border: 1px solid " +
          border + ";}",
      "td.nazwa_w { height : 17px ; align:left; width: 200px; text-align:left; padding-left:  5px ;border: 1px solid " +
          border + ";}",
      "td.ilosc_w { height : 17px ;align:left; width: 60px;text-align:right; padding-right:  5px ; border: 1px solid " +
          border + ";}",
      "td.akcja_w { height : 17px ;align:left; text-align:center;border: 1px solid " + border + ";}",
      "td.cena_w { height : 17px ; align:right; width: 70px; text-align:right; padding-right: 5px ; border: 1px solid " +
          border + ";}",
      "th { height : 22px; font-weight: normal;font-size: 13px; border-left: 1px solid black ;border-bottom : 1px solid "
      "black; color: black; background-color: " +
          views::ColorToHtml(roles.buttonFace) + " } ",
      "th.symbol_n { align:left; text-align:center;}",
      "th.nazwa_n { align:left; text-align:center;}",
      "th.ilosc_n { align:left; text-align:center;}",
      "th.akcja_n {width: 10%; align:right;width: 100px; text-align:center; }",
      "th.cena_n { align:right; text-align:center; }",
      "input.butnwk {height :16 px; clear: both; align:left; font-size : 11px;}",
      "tr { height: 17px;font-size: 11px; color : black ; background-color: " + views::ColorToHtml(roles.alternateRow) +
          " }",
      "tr:hover { background-color: " + border + " ;}",
      "</STYLE>"};
  page.TableBegin("");
  page.TR("");
  auto header = [&](const char* classname, const std::string& text, bool paragraph) {
    page.TH(classname);
    if (paragraph) {
      page.P(text, "");
    } else {
      page.RawText(text);
    }
    page.THEnd();
  };
  header("th.symbol_n", platform::translate("TFormTREE", "Symbol"), false);
  header("th.nazwa_n", platform::translate("TFormTREE", "Nazwa"), true);
  header("th.ilosc_n", platform::translate("TFormTREE", "Ilość"), false);
  header("th.cena_n", platform::translate("TFormTREE", "Netto"), false);
  header("th.cena_n", platform::translate("TFormTREE", "Brutto"), false);
  header("th.akcja_n", "&nbsp;&nbsp;", false);
  page.TREnd();

  if (const app::Json* wynik = Wynik(treeparts_info_obj)) {
    for (const app::Json& e : *wynik) {
      const std::string numer = JsonText(e, "numer");
      const auto row = lookup ? lookup(numer) : nullptr;
      // Products the lookup cannot find, or every product when no lookup is set, are left out.
      if (!row) continue;
      double sum = 0;
      // A missing or non-numeric "sum" shows as stock 0.
      if (auto it = e.find("sum"); e.is_object() && it != e.end() && it->is_number()) sum = it->get<double>();
      page.TR("");
      page.TD("td.symbol_w");
      page.P(row->SYMBOLUTF, "");
      page.TDEnd();
      page.TD("td.nazwa_w");
      page.P(row->NAZWAUTF, "");
      page.TDEnd();
      page.TD("td.ilosc_w");
      page.Text(catalogue::ilosc_in_format(sum, static_cast<int>(account.stany), row->ILDEC) + " " +
                catalogue::ToUtf(row->JM));
      page.TDEnd();
      const double net = row->k_netto;
      // Two price cells from the same catalogue net price: net first, then gross through Gross;
      // without czyceny both cells hold only non-breaking spaces.
      for (double amount : {net, Gross(net, row->VAT)}) {
        page.TD("td.cena_w");
        page.RawText(account.czyceny ? views::HtmlFormat(catalogue::FormatPrice(amount) + " " + account.waluta)
                                     : "&nbsp;&nbsp;");
        page.TDEnd();
      }
      page.TD("td.akcja_w");
      page.FormBegin("", "ACT:DO_SEL//" + numer + "//");
      page.Input("butnwk", "", "submit", platform::translate("TFormTREE", "Wybierz"));
      page.FormEnd();
      page.TDEnd();
      page.TREnd();
    }
  }
  page.TableEnd();
  return page;
}

}  // namespace zunar::vehicles
