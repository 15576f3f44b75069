// The fixed vocabulary of the demo TecDoc world: the category tree, the generic articles (part
// kinds) with their criteria and packaging, supplier names, and the built-in vehicles used when
// the catalogue brings none of a kind (trucks, usually). All text is Polish, in UTF-8.
#pragma once

#include <string>
#include <vector>

namespace zunar::server::tecdoc {

struct CategoryNode {
  int key;
  int parent;  // 0 for a top node
  const char* name;
};

// One criterion of a part kind. Numeric criteria ("N") take a value from the range in steps;
// key criteria ("K") and free-text criteria ("A") pick one of the texts.
struct CriterionDef {
  const char* name;
  char kind;            // 'N', 'K' or 'A'
  const char* unit;     // for 'N'
  int from, to, step;   // for 'N'
  std::vector<const char*> texts;  // for 'K' and 'A'
};

struct GenericArticle {
  int number;
  int node;           // leaf category it is listed under
  const char* name;
  std::vector<const char*> keywords;  // lower-case fragments of product names it matches
  const char* unit;   // packaging unit
  int quantity;       // pieces in the unit
  bool truck;         // also made for trucks
  std::vector<CriterionDef> criteria;
  std::vector<int> kitParts;  // part kinds of the components when this is a kit
};

const std::vector<CategoryNode>& CategoryTree();
const std::vector<GenericArticle>& GenericArticles();
const GenericArticle* FindGenericArticle(int number);
// The part kind whose keyword occurs in the (UTF-8) product name, or null.
const GenericArticle* MatchGenericArticle(const std::string& productName);

// A believable supplier name for a TecDoc supplier number (stable for a number).
std::string SupplierName(const std::string& dlnr);

struct BuiltinType {
  const char* name;
  const char* from;  // YYYYMM
  const char* to;    // YYYYMM or ""
  int ccm, kw, km;
  const char* engine;
  int cylinders, valves;
};
struct BuiltinModel {
  const char* name;
  const char* from;
  const char* to;
  std::vector<BuiltinType> types;
};
struct BuiltinMake {
  const char* name;
  std::vector<BuiltinModel> models;
};

const std::vector<BuiltinMake>& BuiltinCars();
const std::vector<BuiltinMake>& BuiltinTrucks();
// Makes that TecDoc lists under trucks when the catalogue has them.
bool IsTruckMake(const std::string& name);

}  // namespace zunar::server::tecdoc
