// The TecDoc text service without its HTTP side: turns a request path (after the service's
// prefix, already percent-decoded: "PL/TD/mmt/osobowe/marki") into the table text, or nothing
// for an unknown path, malformed parameters or an unknown make, model, type or article (the
// HTTP side answers 404 then). Known things without data give an empty table.
//
// Paths (the kind is "osobowe" for passenger cars or "ciezarowe" for trucks; K is an article key,
// supplier number + "/" + '"' + article number with "/" written as two backslashes + '"'):
//   TD/mmt/<kind>/marki                          make key, make name
//   TD/mmt/<kind>/modele/<make>                  model key, name, from, to
//   TD/mmt/<kind>/typy/<model>                   type key, name, from, to, ccm, kW, KM, engine code
//   TD/mmt/rodzaj/info/<type>                    attribute name, value (852)
//   TD/mmt/<kind>/tree/<type>                    parent key, node key, text (852)
//   TD/mmt/<kind>/tree/node/genartnr/<node>      part-kind name (852), part-kind number
//   TD/mmt/<kind>/markepartsfull/<type>/<kind#>  supplier, name (852), count, articles joined by "$"
//   TD/mmt/<kind>/parts/<type>/<kind#>           parts rows
//   TD/mmt/<kind>/parts_per_dlnr/<dlnr>/<type>/<kind#>
//   TD/mmt/<kind>/part/kryteria/<type>/K         criteria rows for the article on that vehicle
//   TD/info/{artID,fotki,numerEAN,package,supersend,zestaw,wzestaw,kryteria,wykazOE,wykazTrade,
//            zastosowanie_marki}/K, TD/info/zastosowanie_marki_modele/<make>/K
//   TD/szukaj/{NumerA,NumerU,NumerOEW,NumerEAN}/{=,LIKE}/<text>   search rows ("LIKE": prefix)
// The language code in front ("PL", "CZ", ...) must be two letters; the texts are Polish.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "server/world/sqlite_db.h"

namespace zunar::server::tecdoc {

class TecdocAnswers {
 public:
  explicit TecdocAnswers(std::filesystem::path databaseFile) : pool_(std::move(databaseFile)) {}

  std::optional<std::string> Answer(const std::string& path) const;

 private:
  SqlitePool pool_;
};

// Splits an article key ("123/\"0 986/AB\"" with the "/" of the number written as two
// backslashes) into supplier and article number; false when it is malformed.
bool ParseArticleKey(const std::string& key, std::string& dlnr, std::string& artnr);

}  // namespace zunar::server::tecdoc
