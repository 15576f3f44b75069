// The vehicle window's logic without windows: list entry texts of makes, models and types, the
// type information page, the category tree built from its table, the tree search, and the
// style block every TecDoc page opens with.
//
// List entries join their parts with "//": a model "name//[2004/05 - ]", a type
// "name//period//ccm//kW//KM//engine//".
#pragma once

#include <string>
#include <vector>

#include "core/vehicles/td_online_table.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"

namespace zunar::vehicles {

// "[" + from + " - " + to + "]" with each date YYYYMM written "YYYY/MM"; an end of "" or "0" is
// left empty.
std::string TdPeriod(const std::string& from, const std::string& to);

// Entry texts from the current row of a models or types table (UTF-8).
std::string TdModelEntry(const TTDOnLineTable& models);
std::string TdTypeEntry(const TTDOnLineTable& types);

// Opens the style block of every TecDoc page ("<STYLE ...>" and the body and table rules); the
// caller adds its rules and closes it with TdStyleEnd.
void TdStyleBegin(views::THTmlPage& page);
void TdStyleEnd(views::THTmlPage& page);

// The type information page: capacity, power and engine from the type entry, then body, drive,
// engine kind and fuel from the information table when it has rows.
views::THTmlPage BuildTypeInfoPage(const std::string& typeEntry, TTDOnLineTable& info, const views::ColorRoles& roles);

struct TdTreeNode {
  std::string text;  // UTF-8
  std::string key;
  std::vector<TdTreeNode> children;
};
struct TdTreeItem {
  std::string text;
  std::string key;
};

// `BuildTree`: top nodes (parent "0") in answer order, each with its children depth first. Rows
// whose parent is neither "0" nor a node reached from a top node never appear. `items` gets, per
// top node, its descendants depth first and then the top node.
std::vector<TdTreeNode> BuildTdTree(TTDOnLineTable& table, std::vector<TdTreeItem>& items);

// The tree search: nothing for 2 characters or fewer; else every item whose text contains `text`,
// comparing with a-z turned into A-Z on both sides.
std::vector<TdTreeItem> SearchTreeItems(const std::vector<TdTreeItem>& items, const std::string& text);

// The node keys of the shortcut buttons, column by column (9 in the first, 8 in the second).
const std::vector<std::vector<std::string>>& TdShortcutKeys();

}  // namespace zunar::vehicles
