/*
 * Sends the product-group tree queries to the server and keeps their answers in the shared data
 * module. Each public routine builds a request for its endpoint, adds its parameters and hands it
 * to Exchange. Exchange posts the request and writes the answer object into the given member of
 * the data module only when the answer reports success. The warehouse list is read, and the answer
 * written, inside main-thread sections, while the post itself runs outside them.
 */
#include "core/vehicles/group_tree_calls.h"

#include "core/app/culture.h"
#include "core/app/debug_log.h"
#include "core/connection/request_envelope.h"
#include "core/connection/server_call.h"
#include "platform/main_thread.h"

namespace zunar::vehicles {
namespace {

using connection::Endpoint;
using connection::TRequest;

std::string WarehousesOf(app::TDane& dane) {
  std::string mglist;
  // Only the copy runs inside the section; the quoting works on the local copy afterwards.
  platform::RunInMainThreadSection([&] { mglist = dane.mglist; });
  return QuotedWarehouseList(mglist);
}

// Sends the request and keeps a successful answer in `slot`.
bool Exchange(const connection::TServerSettings& settings, const TRequest& request, const char* flag,
              app::Json& slot, bool echoStored) {
  const connection::TAnswer answer = connection::PostRequest(settings, request);
  // On a failed post or a false flag the slot is left untouched, so the previous answer stays
  // stored.
  if (!answer.Succeeded(flag)) return false;
  platform::RunInMainThreadSection([&] {
    slot = answer.object;
    if (echoStored) app::debug(slot.dump());
  });
  return true;
}

}  // namespace

std::string QuotedWarehouseList(const std::string& mglist) {
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = mglist.find(',', start);
    const std::string item = mglist.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // No comma goes before the first item; an empty list still yields one quoted empty item, ''.
    if (!out.empty() || start > 0) out += ',';
    out += '\'';
    for (char c : item) {
      out += c;
      // Each quote is doubled: "O'K,WA" becomes 'O''K','WA'.
      if (c == '\'') out += '\'';
    }
    out += '\'';
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

bool AsyncSqlCall_treemmt(const connection::TServerSettings& settings, app::TDane& dane, const std::string& mmt) {
  TRequest request(settings, Endpoint::TREE);
  request.Put("lang", app::CurrentLang()).Put("mmt", mmt);
  return Exchange(settings, request, "TREE", dane.tree_info_obj, true);
}

bool AsyncSqlCall_treemmtparts(const connection::TServerSettings& settings, app::TDane& dane,
                               const std::string& katid, const std::string& mmt) {
  TRequest request(settings, Endpoint::TREEPARTS);
  request.Put("mglist", WarehousesOf(dane)).Put("katid", katid).Put("mmt", mmt);
  return Exchange(settings, request, "TREEPARTS", dane.treeparts_info_obj, true);
}

bool AsyncSqlCall_tree2(const connection::TServerSettings& settings, app::TDane& dane) {
  TRequest request(settings, Endpoint::TREE);
  request.Put("lang", app::CurrentLang());
  return Exchange(settings, request, "TREE", dane.tree_info_obj, false);
}

bool AsyncSqlCall_treeparts2(const connection::TServerSettings& settings, app::TDane& dane, const std::string& katid) {
  TRequest request(settings, Endpoint::TREEPARTS);
  request.Put("mglist", WarehousesOf(dane)).Put("katid", katid);
  // Logs the outgoing envelope, on top of the answer echo that Exchange does.
  platform::RunInMainThreadSection([&] { app::debug("TREEPARTS :" + request.Envelope().dump()); });
  return Exchange(settings, request, "TREEPARTS", dane.treeparts_info_obj, true);
}

}  // namespace zunar::vehicles
