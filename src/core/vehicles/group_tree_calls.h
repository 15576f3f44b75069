// The server's product-group tree and the products of a group, shared by the vehicle tree and the
// group tree:
//
//   AsyncSqlCall_treemmt(mmt)              "/TREE/"      "lang", "mmt"            -> tree_info_obj
//   AsyncSqlCall_treemmtparts(katid, mmt)  "/TREEPARTS/" "mglist", "katid", "mmt" -> treeparts_info_obj
//   AsyncSqlCall_tree2                     "/TREE/"      "lang"                   -> tree_info_obj
//   AsyncSqlCall_treeparts2(katid)         "/TREEPARTS/" "mglist", "katid"        -> treeparts_info_obj
//
// The envelope carries neither client number nor password. A non-empty answer whose flag ("TREE",
// "TREEPARTS") is true replaces the stored object in the data module (inside a main-thread
// section); any other outcome keeps the previous one. Each routine runs on a worker and returns
// whether it stored a new answer.
#pragma once

#include <string>

#include "core/app/dane.h"
#include "core/connection/server_settings.h"

namespace zunar::vehicles {

// The account's warehouse list as the tree queries send it: split at commas, each in single quotes
// (inner quotes doubled), joined with ",". "KR,WA" -> "'KR','WA'".
std::string QuotedWarehouseList(const std::string& mglist);

bool AsyncSqlCall_treemmt(const connection::TServerSettings& settings, app::TDane& dane, const std::string& mmt);
bool AsyncSqlCall_treemmtparts(const connection::TServerSettings& settings, app::TDane& dane,
                               const std::string& katid, const std::string& mmt);
bool AsyncSqlCall_tree2(const connection::TServerSettings& settings, app::TDane& dane);
bool AsyncSqlCall_treeparts2(const connection::TServerSettings& settings, app::TDane& dane, const std::string& katid);

}  // namespace zunar::vehicles
