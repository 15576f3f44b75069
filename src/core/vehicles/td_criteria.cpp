/*
 * Builds and applies the criteria filter for a supplier's articles. CriterionLine turns a
 * criteria-table row into a "//"-separated line. GroupCriteria folds those lines into keys that
 * carry quoted article lists, keeping only criteria with several values. BuildCriteriaPage renders
 * one checkbox per key, with that list as the box's value. ApplyCriteriaFilter receives the
 * checked boxes back, unites the lists within each criterion and intersects them across criteria.
 */
#include "core/vehicles/td_criteria.h"

#include <algorithm>
#include <map>

#include "core/vehicles/td_text.h"
#include "core/vehicles/td_vehicle.h"
#include "core/views/html_format.h"
#include "platform/translate.h"

namespace zunar::vehicles {

namespace {

// ASCII-only: bytes outside A-Z, including UTF-8 sequences, stay as they are.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool SameText(const std::string& a, const std::string& b) { return UpperAscii(a) == UpperAscii(b); }

// "\"A\",\"B\"" -> A, B
std::vector<std::string> QuotedList(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Splits at every comma, even inside quotes; "A," yields only A because the trailing empty item
  // is dropped.
  while (start <= text.size()) {
    const auto comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Strips one pair of surrounding double quotes; an item made of two quotes alone becomes empty
    // and is skipped.
    if (item.size() >= 2 && item.front() == '"' && item.back() == '"') item = item.substr(1, item.size() - 2);
    if (!item.empty()) out.push_back(item);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& item) { return SameText(item, value); });
}

}  // namespace

std::string CriterionLine(const std::string& artnr, const TTDOnLineTable& criteria) {
  const std::string type = criteria.FieldAsString(4);
  // Type "N", for example, yields artnr//name//field 2//N//, while type "B" yields
  // artnr//name//field 1//X//.
  const bool two = type == "A" || type == "N";
  const std::string value = criteria.FieldAsString(two ? 2 : 1);
  return artnr + "//" + Td852Utf(criteria.FieldAsString(0)) + "//" + Td852Utf(value) + "//" + (two ? type : "X") + "//";
}

std::vector<TdCriterionKey> GroupCriteria(const std::vector<std::string>& lines) {
  std::vector<TdCriterionKey> keys;
  std::map<std::string, std::size_t> byKey;  // lower-case key -> index
  for (const std::string& line : lines) {
    const std::string artnr(FieldOf(line, "//", 0));
    TdCriterionKey key{std::string(FieldOf(line, "//", 1)), std::string(FieldOf(line, "//", 2)), {}};
    // Keys match case-insensitively; the first spelling met is the one kept in name and value.
    const std::string lookup = Lower(key.name + "//" + key.value);
    auto it = byKey.find(lookup);
    if (it == byKey.end()) {
      key.articles = "\"" + artnr + "\"";
      byKey.emplace(lookup, keys.size());
      keys.push_back(std::move(key));
    } else {
      // Each further line with the same key appends its article, so a repeated line lists the
      // article again.
      keys[it->second].articles += ",\"" + artnr + "\"";
    }
  }
  std::sort(keys.begin(), keys.end(), [](const TdCriterionKey& a, const TdCriterionKey& b) {
    return Lower(a.name + "//" + a.value) < Lower(b.name + "//" + b.value);
  });
  std::vector<TdCriterionKey> kept;
  // Counts each run of adjacent keys with the same name and drops runs of one: Color//blue,
  // Color//red, Size//M keeps both colours and drops Size.
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t j = i;
    while (j < keys.size() && SameText(keys[j].name, keys[i].name)) ++j;
    if (j - i > 1) kept.insert(kept.end(), keys.begin() + static_cast<long>(i), keys.begin() + static_cast<long>(j));
    i = j;
  }
  return kept;
}

views::THTmlPage BuildCriteriaPage(const std::vector<TdCriterionKey>& keys, const std::string& nazwa,
                                   const views::ColorRoles& roles) {
  views::THTmlPage page;
  TdStyleBegin(page);
  page.fstyle.push_back("td.head { background-color: " + views::ColorToHtml(roles.buttonFace) +
                        ";text-align:left;font-size: 12px;;padding-left:3px; border-width:1px;border-color:#d3d7df;"
                        "border-bottom-style:solid;}");
  page.fstyle.push_back("td.params { align:left; text-align:left;white-space:nowrap; font-size: 12px;"
                        "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}");
  page.fstyle.push_back("div.param { float:left; margin-right: 5px; }");
  page.fstyle.push_back("input.butnwk {height :25 px; width: 460px; clear: both; align:center; font-size : 11px;}");
  page.fstyle.push_back("a:link {text-decoration: none}");
  page.fstyle.push_back("a:visited {text-decoration: none}");
  page.fstyle.push_back("a:active {text-decoration: none}");
  page.fstyle.push_back("a:hover {font-weight:bolder;}");
  page.fstyle.push_back("tr.poz0{}");
  page.fstyle.push_back("tr.poz1{background-color: " + views::ColorToHtml(roles.alternateRow) + " }");
  TdStyleEnd(page);
  // Without keys the page carries only its styles and no forms.
  if (keys.empty()) return page;

  page.FormBegin("", "FILTR");
  page.TableBegin("");
  bool open = false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A new name closes the previous params cell and row, writes a header row and opens a new
    // params cell; the last open one is closed after the loop.
    if (i == 0 || !SameText(keys[i].name, keys[i - 1].name)) {
      if (open) {
        page.TDEnd();
        page.TREnd();
      }
      page.TR("");
      page.TD("td.head", 1);
      page.Text(keys[i].name);
      page.TDEnd();
      page.TREnd();
      page.TR("");
      page.TD("td.params");
      open = true;
    }
    page.HTMLDIV("div.param");
    // The checkbox name "criterion;-;value" and its value, the quoted article list, form the pair
    // that ApplyCriteriaFilter reads back.
    page.Input("", keys[i].name + ";-;" + keys[i].value, "checkbox", keys[i].articles);
    page.RawText("&nbsp;" + views::HtmlFormat(keys[i].value));
    page.HTMLDIVEnd();
  }
  page.TDEnd();
  page.TREnd();
  page.TableEnd();
  page.RawText("<center>");
  page.Input("", "nazwa", "hidden", nazwa);
  page.Input("butnwk", "FILTR", "submit", platform::translate("TdCriteria", "Ustaw filtr"));
  page.RawText("</center>");
  page.FormEnd();
  page.FormBegin("", "ALL");
  page.RawText("<center>");
  page.Input("", "nazwa", "hidden", nazwa);
  page.Input("butnwk", "ALL", "submit", platform::translate("TdCriteria", "Wszystkie artykuły"));
  page.RawText("</center>");
  page.FormEnd();
  return page;
}

std::vector<std::string> ApplyCriteriaFilter(const std::vector<std::pair<std::string, std::string>>& checked) {
  std::vector<std::pair<std::string, std::vector<std::string>>> criteria;  // in the order first met
  for (const auto& [box, list] : checked) {
    const auto sep = box.find(";-;");
    // Without ";-;" the whole box name is taken as the criterion.
    const std::string name = box.substr(0, sep);
    auto it = std::find_if(criteria.begin(), criteria.end(), [&](const auto& c) { return c.first == name; });
    std::vector<std::string> united = QuotedList(list);
    if (it == criteria.end()) {
      criteria.emplace_back(name, united);
      continue;
    }
    // Union within a criterion: the new box's articles come first, then earlier ones not already
    // present (case-insensitive), so red {A,B} then blue {C} gives {C,A,B}.
    for (const std::string& article : it->second)
      if (!Contains(united, article)) united.push_back(article);
    it->second = std::move(united);
  }
  std::vector<std::string> result;
  for (const auto& [name, list] : criteria) {
    // A criterion whose lists are all empty is skipped rather than emptying the result.
    if (list.empty()) continue;
    if (result.empty()) {
      result = list;
      continue;
    }
    std::vector<std::string> kept;
    // The intersection keeps the later criterion's order: {C,A,B} then Size {B,C} gives {B,C}.
    for (const std::string& article : list)
      if (Contains(result, article)) kept.push_back(article);
    result = std::move(kept);
  }
  return result;
}

}  // namespace zunar::vehicles
