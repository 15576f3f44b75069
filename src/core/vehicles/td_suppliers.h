// The suppliers list of a category: per part kind a heading line and its suppliers, those with
// articles in the offer first (highlighted), each block in name order.
//
// Lines (joined with "//", single-byte text): part kind "#//number//name//"; supplier
// "@//number//name//count//sortkey//" where the sort key is "0" + name when an article of the
// supplier is in the offer, else "1" + name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/vehicles/td_online_table.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"

namespace zunar::vehicles {

// Counts how many of the supplier's articles the offer holds.
using TdCountHits = std::function<int(const std::string& dlnr, const std::vector<std::string>& artnrs)>;

// The part kind's lines: none when it has no supplier. `suppliers` is sorted by name here.
std::vector<std::string> SupplierLinesOfKind(const std::string& kindNumber, const std::string& kindName852,
                                             TTDOnLineTable& suppliers, const TdCountHits& countHits);

// The article numbers of a supplier row's column 3 ("$" between them; an empty last part ignored).
std::vector<std::string> SplitArticleList(const std::string& joined);

// Each part kind's suppliers sorted by their sort key, placed after its heading line.
std::vector<std::string> RegroupSupplierLines(const std::vector<std::string>& lines);

views::THTmlPage BuildSuppliersPage(const std::vector<std::string>& lines, const views::ColorRoles& roles);

}  // namespace zunar::vehicles
