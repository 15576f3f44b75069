// The pages and the node tree built from the stored "/TREE/" and "/TREEPARTS/" answers.
//
// "/TREE/"'s "wynik" is an array of {"katid", "parid" (empty for a top node), "nazwa"};
// "/TREEPARTS/"'s "wynik" an array of {"numer", "sum"}. Elements of another shape read as empty
// texts; an answer without an array reads as no elements.
//
// Level page of the vehicle tree (one level at a time, a button per node):
//   - for a sub-level, first a row with the button of the level's own node, whose action
//     "ACT:ChildView//" + its parent + "//" goes one level up;
//   - a row per child in array order: the picture "T.png" (a sibling follows) or "L.png" (the last
//     one), and the child's button "ACT:ChildView//" + katid + "//".
// Products page: one row per product of the answer that the offer holds (symbol, name, stock in
// the account's display mode, net and gross catalogue prices, "Wybierz" -> "ACT:DO_SEL//" + numer
// + "//"); products the offer lacks are left out.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/wire_json.h"
#include "core/catalogue/offer_row.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"

namespace zunar::vehicles {

struct TTreeElement {
  std::string katid, parid, nazwa;  // as received
};

// The elements of a stored "/TREE/" answer, in array order.
std::vector<TTreeElement> TreeElements(const app::Json& tree_info_obj);

// The level page below `parID` (trimmed; "" for the top level); nullopt when that level has no
// element, so the caller keeps the page it shows (the node is a leaf).
std::optional<views::THTmlPage> TreeLevelPage(const std::vector<TTreeElement>& elements, const std::string& parID);

// The group tree as a tree control shows it: top nodes (empty "parid") in array order, each with
// the elements whose "parid" equals its key exactly, depth first. An element whose parent is not
// in the tree never appears; a key that would be its own ancestor is not descended into again.
struct TGroupNode {
  std::string nazwa;  // trimmed
  std::string katid;
  std::vector<TGroupNode> children;
};
std::vector<TGroupNode> BuildGroupTree(const std::vector<TTreeElement>& elements);

// What the products page shows of the account.
struct TPartsPageAccount {
  std::int64_t stany = 0;  // stock display mode
  bool czyceny = false;    // prices are shown
  std::string waluta;      // the account's currency
};

// Finds an offer product by NUMER (exact); nullptr when the offer lacks it.
using OfferLookup = std::function<std::shared_ptr<const catalogue::OfferRow>(const std::string& numer)>;

// The products page of a stored "/TREEPARTS/" answer.
views::THTmlPage TreePartsPage(const app::Json& treeparts_info_obj, const OfferLookup& lookup,
                               const TPartsPageAccount& account, const views::ColorRoles& roles);

}  // namespace zunar::vehicles
