#include "core/catalogue/catalogue_layout.h"

namespace zunar::catalogue {
namespace {

DbfField C(const char* name, int width) { return {name, 'C', width, 0, 0}; }
DbfField N(const char* name, int width) { return {name, 'N', width, 0, 0}; }
DbfField L(const char* name) { return {name, 'L', 1, 0, 0}; }

}  // namespace

const CatalogueTable& OfferTableLayout() {
  static const CatalogueTable t{
      kOfferTable,
      {C("NUMER", 6), C("SYMBOL", 25), C("S2", 25), C("NAZWA", 100), C("GRUPA", 4), C("GR2", 15), C("GR3", 15),
       C("WALUTA", 3), C("JM", 3), N("VAT", 4), N("ILDEC", 4), C("TECIDD", 3), C("TECNUM", 25), L("ZAM"), L("PROMO"),
       L("OTOW"), L("NEW"), L("PHOTO"), C("CKAT", 15)},
      {{"NUMER", "numer"},
       {"SYMBOL", "symbol"},
       {"NAZWA", "nazwa"},
       {"GRUPA", "grupa"},
       {"TECDOC", "tecidd+'_'+tecnum"}}};
  return t;
}

const CatalogueTable& SymbolTableLayout() {
  static const CatalogueTable t{kSymbolTable, {C("NUMER", 6), C("ID", 10), C("SYMBOL", 25)}, {{"NUMER", "numer"}}};
  return t;
}

const CatalogueTable& WarehouseTableLayout() {
  static const CatalogueTable t{
      kWarehouseTable,
      {C("SYM", 2), C("NAZWA", 50), C("CENTRALA", 1), C("CZAS", 15), C("TEL", 40), C("MAIL", 40)},
      {{"SYM", "SYM"}}};
  return t;
}

const CatalogueTable& GroupTableLayout() {
  static const CatalogueTable t{kGroupTable, {C("SYMBOL", 4), C("NAZWA", 30)}, {{"SYMBOL", "SYMBOL"}, {"NAZWA", "NAZWA"}}};
  return t;
}

const CatalogueTable& ReplacementTableLayout() {
  static const CatalogueTable t{
      kReplacementTable, {C("FL", 1), C("STAT", 1), C("ID1", 6), C("ID2", 6)}, {{"ID1_", "'$'+ID1"}}};
  return t;
}

const std::vector<const CatalogueTable*>& IndexedTables() {
  static const std::vector<const CatalogueTable*> tables{&OfferTableLayout(), &ReplacementTableLayout(),
                                                         &SymbolTableLayout(), &GroupTableLayout(),
                                                         &WarehouseTableLayout()};
  return tables;
}

}  // namespace zunar::catalogue
