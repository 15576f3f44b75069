/*
 * Formats TecDoc model and type list entries, renders the type information page, and builds and
 * searches the category tree. Entries are "//"-joined strings. BuildTypeInfoPage splits a type
 * entry back into parts by position, so it and TdTypeEntry must keep the same field order.
 * BuildTdTree fills both the nested node tree and a flat items list, and SearchTreeItems searches
 * only that flat list.
 */
#include "core/vehicles/td_vehicle.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "core/views/html_format.h"
#include "core/vehicles/td_text.h"
#include "platform/translate.h"

namespace zunar::vehicles {

namespace {

std::string YearMonth(const std::string& date) {
  // "200405" gives "2004/05", "2004" gives "2004/", and an empty date gives "/".
  return date.substr(0, 4) + "/" + (date.size() > 4 ? date.substr(4, 2) : std::string());
}

// Empty parts are kept: "a//b//" gives "a", "b" and "".
std::vector<std::string> SplitEntry(const std::string& entry) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = entry.find("//", start);
    parts.push_back(entry.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 2;
  }
  return parts;
}

struct TreeRow {
  // These are views into the table's row strings, so the table must outlive the builder;
  // BuildTdTree creates and discards the builder within one call.
  std::string_view parent, key, text;
};

class TreeBuilder {
 public:
  TreeBuilder(const TTDOnLineTable& table, std::vector<TdTreeItem>& items) : items_(items) {
    const std::string& delim = table.Delimeter();
    rows_.reserve(table.Results().size());
    for (const std::string& row : table.Results()) {
      // Field 0 is the parent key, field 1 the key and field 2 the text.
      rows_.push_back({FieldOf(row, delim, 0), FieldOf(row, delim, 1), FieldOf(row, delim, 2)});
    }
    // byParent_ lists each parent's row indexes in table order, so children appear in answer
    // order.
    for (std::size_t i = 0; i < rows_.size(); ++i) byParent_[rows_[i].parent].push_back(i);
    // Caps the number of items: 10 rows give a cap of 56. The cap is checked before each child is
    // added, never for top nodes.
    limit_ = 4 * rows_.size() + 16;
  }

  std::vector<TdTreeNode> Build() {
    std::vector<TdTreeNode> tops;
    for (std::size_t i : Children("0")) {
      TdTreeNode top = Node(i);
      AddChildren(top);
      // The top node's item goes in after its descendants, because AddChildren has already added
      // them.
      items_.push_back({top.text, top.key});
      tops.push_back(std::move(top));
    }
    return tops;
  }

 private:
  const std::vector<std::size_t>& Children(std::string_view key) const {
    // A shared empty list for keys with no children, so a reference can still be returned.
    static const std::vector<std::size_t> kNone;
    auto it = byParent_.find(key);
    return it == byParent_.end() ? kNone : it->second;
  }
  // The node text is converted from code page 852; the key is copied as it is.
  TdTreeNode Node(std::size_t i) const { return {Td852Utf(rows_[i].text), std::string(rows_[i].key), {}}; }

  void AddChildren(TdTreeNode& node) {
    // A table that names a node its own ancestor would recurse for ever, and repeated rows can
    // multiply a branch: a node on its own path is left out, and a broken table stops growing at
    // a few nodes per row.
    path_.push_back(node.key);
    for (std::size_t i : Children(node.key)) {
      if (items_.size() >= limit_) break;
      // path_ holds the keys from the top node down to `node`; a child whose key is already on
      // that path is skipped.
      if (std::find(path_.begin(), path_.end(), rows_[i].key) != path_.end()) continue;
      TdTreeNode child = Node(i);
      // Each child's item is added before its own descendants, so items below each top node are in
      // preorder.
      items_.push_back({child.text, child.key});
      AddChildren(child);
      node.children.push_back(std::move(child));
    }
    path_.pop_back();
  }

  std::vector<TreeRow> rows_;
  std::map<std::string_view, std::vector<std::size_t>> byParent_;
  std::vector<TdTreeItem>& items_;
  std::vector<std::string_view> path_;
  std::size_t limit_ = 0;
};

std::size_t CharacterCount(const std::string& utf8) {
  std::size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives the number of
  // code points: "ół" is four bytes and two characters.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string TdPeriod(const std::string& from, const std::string& to) {
  // A `to` of "" or "0" means open-ended, so "200405" with "0" gives "[2004/05 - ]".
  const std::string end = (to.empty() || to == "0") ? std::string() : YearMonth(to);
  return "[" + YearMonth(from) + " - " + end + "]";
}

std::string TdModelEntry(const TTDOnLineTable& models) {
  return TdUtf(models.FieldAsString(1)) + "//" + TdPeriod(models.FieldAsString(2), models.FieldAsString(3));
}

std::string TdTypeEntry(const TTDOnLineTable& types) {
  // Produces name//period//f4//f5//f6//f7//, which BuildTypeInfoPage reads back as parts 2 to 5.
  std::string entry = TdUtf(types.FieldAsString(1)) + "//" + TdPeriod(types.FieldAsString(2), types.FieldAsString(3)) + "//";
  for (int i = 4; i <= 7; ++i) entry += TdUtf(types.FieldAsString(i)) + "//";
  return entry;
}

void TdStyleBegin(views::THTmlPage& page) {
  page.fstyle.push_back("<STYLE type=\"text/css\">");
  page.fstyle.push_back(
      "body { background-color: white;margin: 0px;padding: 0px; } table{ margin: 0px; width: 100%; padding: 0px; "
      "border: none; border-collapse: collapse;clear: right; position: relative; float: left } ");
}

void TdStyleEnd(views::THTmlPage& page) { page.fstyle.push_back("</STYLE>"); }

views::THTmlPage BuildTypeInfoPage(const std::string& typeEntry, TTDOnLineTable& info, const views::ColorRoles& roles) {
  views::THTmlPage page;
  TdStyleBegin(page);
  page.fstyle.push_back("td {height: 22px }");
  page.fstyle.push_back(
      "td.cena_w { align:right; text-align:right; padding-right:  5px ;font-size: 12px;font-weight: bolder; "
      "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}");
  page.fstyle.push_back("td.head { background-color: " + views::ColorToHtml(roles.buttonFace) +
                        ";text-align:left;font-size: 12px;;padding-left:3px; "
                        "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}");
  TdStyleEnd(page);

  // Parts are 0 name, 1 period, 2 capacity, 3 kW, 4 KM, 5 engine; the trailing "//" adds an empty
  // part 6.
  const std::vector<std::string> parts = SplitEntry(typeEntry);
  // A part beyond the end of the entry prints as empty text.
  auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  auto label = [&](const std::string& text) {
    page.TR("");
    page.TD("td.head");
    page.Text(text);
    page.TDEnd();
    page.TREnd();
  };
  auto value = [&](const std::string& text) {
    page.TR("");
    page.TD("td.cena_w");
    page.Text(text);
    page.TDEnd();
    page.TREnd();
  };
  page.TableBegin("");
  label("Pojemność :");
  value(part(2) + platform::translate("TTDFormpoj", " [ccm]"));
  label(platform::translate("TTDFormpoj", "Moc :"));
  value(part(3) + platform::translate("TTDFormpoj", " [KW]"));
  value(part(4) + platform::translate("TTDFormpoj", " [kM]"));
  label(platform::translate("TTDFormpoj", "Silnik :"));
  value(part(5));
  if (info.RowCount() > 0) {
    // QT_TRANSLATE_NOOP only marks each label for translation extraction; translate looks it up at
    // run time in the same context. The second column of each pair is the key that FindValue looks
    // up in the information table.
    static const char* const kRows[][2] = {
        {QT_TRANSLATE_NOOP("TTDFormpoj", "Rodzaj nadwozia :"), "RNadwozia"},
        {QT_TRANSLATE_NOOP("TTDFormpoj", "Rodzaj napędu :"), "RNapedu"},
        {QT_TRANSLATE_NOOP("TTDFormpoj", "Rodzaj silnika :"), "RSilnika"},
        {QT_TRANSLATE_NOOP("TTDFormpoj", "Rodzaj paliwa :"), "RPaliwa"},
    };
    for (const auto& row : kRows) {
      label(platform::translate("TTDFormpoj", row[0]));
      value(Td852Utf(info.FindValue(0, 1, row[1])));
    }
  }
  page.TableEnd();
  return page;
}

std::vector<TdTreeNode> BuildTdTree(TTDOnLineTable& table, std::vector<TdTreeItem>& items) {
  items.clear();
  return TreeBuilder(table, items).Build();
}

std::vector<TdTreeItem> SearchTreeItems(const std::vector<TdTreeItem>& items, const std::string& text) {
  std::vector<TdTreeItem> found;
  // Text of two characters or fewer, counted as code points, returns no items.
  if (CharacterCount(text) <= 2) return found;
  const std::string needle = UpperAscii(text);
  for (const TdTreeItem& item : items) {
    if (UpperAscii(item.text).find(needle) != std::string::npos) found.push_back(item);
  }
  return found;
}

const std::vector<std::vector<std::string>>& TdShortcutKeys() {
  // Holds 17 key lists, one per shortcut button, split 9 and 8 by column. A list can hold several
  // node keys, and "100685" appears in three of the lists.
  static const std::vector<std::vector<std::string>> kKeys = {
      {"100685", "100001"}, {"100014"}, {"100012"}, {"100243", "100241", "100007"}, {"100016", "100002"},
      {"100254", "100214"}, {"100011", "100013"}, {"100744", "100018"}, {"100019"},
      {"100004"}, {"100335", "100015", "100685", "100339", "100343", "100733"}, {"100685", "100341"},
      {"100010"}, {"100006"}, {"100042"}, {"100005"}, {"100008"},
  };
  return kKeys;
}

}  // namespace zunar::vehicles
