#include "core/connection/endpoints.h"

#include <stdexcept>

#include "core/connection/lenient_json.h"

namespace zunar::connection {
namespace {

using enum Endpoint;
constexpr auto Get = HttpMethod::Get;
constexpr auto Post = HttpMethod::Post;
constexpr auto JsonAnswer = AnswerKind::Json;
constexpr auto BinaryAnswer = AnswerKind::Binary;
constexpr auto Pass = Credentials::KlientAndPass;
constexpr auto Digest = Credentials::KlientAndDigest;
constexpr auto KlientOnly = Credentials::KlientOnly;
constexpr auto NoCredentials = Credentials::None;
constexpr auto ServerTimeout = TimeoutKind::Server;
constexpr auto TreeTimeout = TimeoutKind::Tree;

}  // namespace

const std::vector<EndpointInfo>& Endpoints() {
  // clang-format off
  static const std::vector<EndpointInfo> table = {
    // id            path                 suffix method answer        credentials   session flag               routines                                                                  timeout
    {Version,         "/version.json",      false, Get,  JsonAnswer,   NoCredentials, false, "",                "AsyncSqlCall_ver",                                                       ServerTimeout},
    {ATH,             "/ATH/",              false, Post, JsonAnswer,   Digest,        false, "ATH",             "AsyncSqlCall_ath",                                                       ServerTimeout},
    {LDO,             "/LDO/",              false, Post, JsonAnswer,   Pass,          false, "LDO",             "AsyncSqlCall_REZ_LDO, AsyncSqlCall_FAK_LDO, AsyncSqlCall_DD_LDO, AsyncSqlCall_GET_BASKET", ServerTimeout},
    {LISTPOZ,         "/LISTPOZ/",          false, Post, JsonAnswer,   Pass,          false, "LISTPOZ",         "AsyncSqlCall_REZ_LISPOZ, AsyncSqlCall_FAK_LISPOZ, AsyncSqlCall_DD_LISPOZ", ServerTimeout},
    {ROZ,             "/ROZ/",              false, Post, JsonAnswer,   Pass,          false, "ROZ",             "AsyncSqlCall_ROZ",                                                       ServerTimeout},
    {ELFV,            "/elfv/",             true,  Get,  BinaryAnswer, NoCredentials, false, "",                "AsyncSqlCall_FAK_ELFV",                                                  ServerTimeout},
    {DODAJREKLAMACJE, "/DODAJREKLAMACJE/",  false, Post, JsonAnswer,   Pass,          false, "DODAJREKLAMACJE", "AsyncSqlCall_DODAJREKLAMACJE",                                           ServerTimeout},
    {LISTAREKLAMACJI, "/LISTAREKLAMACJI/",  false, Post, JsonAnswer,   Pass,          false, "LISTAREKLAMACJI", "AsyncSqlCall_LISTAREKLAMACJI",                                           ServerTimeout},
    {LISTADOREK,      "/LISTADOREK/",       false, Post, JsonAnswer,   KlientOnly,    false, "LISTADOREK",      "AsyncSqlCall_LISTADOREK",                                                ServerTimeout},
    {DELPOZ,          "/DELPOZ/",           false, Post, JsonAnswer,   Pass,          false, "DELPOZ",          "AsyncSqlCall_delpoz",                                                    ServerTimeout},
    {DELREZ,          "/DELREZ/",           false, Post, JsonAnswer,   Pass,          false, "DELREZ",          "AsyncSqlCall_delrez",                                                    ServerTimeout},
    {WSTAWOK2,        "/WSTAWOK2/",         false, Post, JsonAnswer,   Pass,          true,  "",                "AsyncSqlCall_wstawok",                                                   ServerTimeout},
    {WSTAWOPIS,       "/WSTAWOPIS/",        false, Post, JsonAnswer,   Pass,          false, "WSTAWOPIS",       "AsyncSqlCall_opisrez",                                                   ServerTimeout},
    {NFO,             "/NFO/",              false, Post, JsonAnswer,   Pass,          true,  "",                "AsyncSqlCall_nfo",                                                       ServerTimeout},
    {ZAM2,            "/ZAM2/",             false, Post, JsonAnswer,   Pass,          true,  "",                "AsyncSqlCall_zamow",                                                     ServerTimeout},
    {ISORNOT,         "/ISORNOT/",          false, Post, JsonAnswer,   KlientOnly,    false, "ISORNOT",         "AsyncSqlCall_isornot",                                                   ServerTimeout},
    {DOS2,            "/DOS2/",             false, Post, JsonAnswer,   Pass,          true,  "",                "AsyncSqlCall_DOS",                                                       ServerTimeout},
    {DOS,             "/DOS/",              false, Post, JsonAnswer,   Pass,          false, "DOS",             "AsyncSqlCall_DOSALL",                                                    ServerTimeout},
    {DOZ,             "/DOZ/",              false, Post, JsonAnswer,   Pass,          false, "DOZ",             "AsyncSqlCall_DOZ",                                                       ServerTimeout},
    {FOTKA,           "/FOTKA/",            true,  Get,  JsonAnswer,   NoCredentials, false, "",                "AsyncSqlCall_foto",                                                      ServerTimeout},
    {OTOW,            "/OTOW/",             true,  Get,  JsonAnswer,   NoCredentials, false, "",                "AsyncSqlCall_otow",                                                      ServerTimeout},
    {TREE,            "/TREE/",             false, Post, JsonAnswer,   NoCredentials, false, "TREE",            "AsyncSqlCall_treemmt, AsyncSqlCall_tree2",                               TreeTimeout},
    {TREEPARTS,       "/TREEPARTS/",        false, Post, JsonAnswer,   NoCredentials, false, "TREEPARTS",       "AsyncSqlCall_treemmtparts, AsyncSqlCall_treeparts2",                     TreeTimeout},
    {UPL,             "/UPL",               true,  Get,   JsonAnswer,   NoCredentials, false, "UPL",             "UPL",                                                                    ServerTimeout},
    {UpdateFile,      "",                   true,  Get,  BinaryAnswer, NoCredentials, false, "",                "Down",                                                                   ServerTimeout},
    {UpdateZip,       "/update.zip",        false, Get,  BinaryAnswer, NoCredentials, false, "",                "GetUpdate",                                                              ServerTimeout},
  };
  // clang-format on
  return table;
}

const EndpointInfo& Info(Endpoint id) {
  for (const EndpointInfo& row : Endpoints())
    if (row.id == id) return row;
  throw std::logic_error("endpoint missing from the table");
}

std::string EndpointPath(Endpoint id, std::string_view suffix) {
  const EndpointInfo& info = Info(id);
  std::string path(info.path);
  if (!info.takesSuffix) return path;
  if (id == FOTKA || id == OTOW) return path + Trim(suffix);
  return path + std::string(suffix);
}

bool SendsBasicAuth(Endpoint id) {
  switch (id) {
    case ELFV: case LISTADOREK: case ISORNOT: case TREE: case TREEPARTS: case UPL: case UpdateFile:
      return true;
    default:
      return false;
  }
}

int TimeoutMs(Endpoint id, int dbfd_tout) {
  return Info(id).timeout == TimeoutKind::Tree ? kTreeTimeoutMs : dbfd_tout;
}

}  // namespace zunar::connection
