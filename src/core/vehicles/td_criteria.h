// The criteria filter of one supplier's parts: criterion lines from the criteria tables, keys
// grouped by criterion name with the quoted article numbers that have each value, criteria with a
// single value pruned, the filter page, and the intersection of the checked boxes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/vehicles/td_online_table.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"

namespace zunar::vehicles {

// The criterion line of the current row of a criteria table: article number, name, value and tag,
// each followed by "//" (UTF-8). Type "A" and "N" take value field 2 and their own tag; any other
// type field 1 and tag "X".
std::string CriterionLine(const std::string& artnr, const TTDOnLineTable& criteria);

struct TdCriterionKey {
  std::string name, value;
  std::string articles;  // "\"A1\",\"A2\""
};

// Groups the lines by name + "//" + value (case-insensitive), sorts the keys case-insensitively
// and drops every criterion that has a single value.
std::vector<TdCriterionKey> GroupCriteria(const std::vector<std::string>& lines);

// The filter page (forms "FILTR" and "ALL"), or nullopt-like empty page when `keys` is empty.
views::THTmlPage BuildCriteriaPage(const std::vector<TdCriterionKey>& keys, const std::string& nazwa,
                                   const views::ColorRoles& roles);

// The articles that pass the checked boxes: (box name, quoted article list) pairs, box names
// "criterion;-;value". Boxes of one criterion unite; criteria intersect in the order first met.
std::vector<std::string> ApplyCriteriaFilter(const std::vector<std::pair<std::string, std::string>>& checked);

}  // namespace zunar::vehicles
