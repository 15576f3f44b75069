// Where each value of a source data set stands in its files, so that a refused value is named by
// file, line and column, and the checks across lists that need those places (a product given
// twice, a row that names a product, group or warehouse the set does not hold).
//
// A CSV row is placed by the line where its record begins (a quoted field may span lines) and a
// column by its position in the header; a JSON row by the object in its array, a member by where
// its value begins.
#pragma once

#include "core/catalogue/source_data.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zunar::catalogue {

// Names the place of the value `name` (a column or member) in the row that begins at `at`.
using PlaceOf = std::function<std::string(std::size_t at, const std::string& name)>;

struct ListPlaces {
  std::vector<std::size_t> rows;  // CSV: line where each row begins; JSON: offset of its object
  PlaceOf where;                  // unset when the list was not read from a file
  std::string Of(std::size_t row, const std::string& name) const;
};

struct SourcePlaces {
  ListPlaces products, symbols, warehouses, groups, parentGroups, replacements, vehicleLinks, tyres, stock;
};

// "FILE line L column C (NAME)".
std::string PlaceText(const std::string& file, std::size_t line, std::size_t column, const std::string& name);

// True when `text` is well-formed UTF-8.
bool IsUtf8(const std::string& text);

// Line and column (from 1) of a byte offset of `text`.
std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& text, std::size_t offset);

// The offsets of the objects in each array member of the top-level JSON object of `text`.
std::map<std::string, std::vector<std::size_t>> JsonElementOffsets(const std::string& text);

// The offset where the value of member `name` of the object at `object` begins (`object` when
// there is no such member).
std::size_t JsonMemberOffset(const std::string& text, std::size_t object, const std::string& name);

// Refuses (std::runtime_error naming the place) a number, warehouse or group given twice, and a
// row that names a product, group, parent group or warehouse that `source` does not hold.
void CheckSourceReferences(const CatalogueSource& source, const SourcePlaces& places);

}  // namespace zunar::catalogue
