// Every endpoint of the order server the client talks to, in one table: path, method, which
// credentials the request envelope carries, whether the operation belongs to the order session,
// the answer's operation flag, the routines that use it, and its socket timeout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zunar::connection {

// Socket timeouts in milliseconds.
inline constexpr int kServerTimeoutMs = 200000;      // every exchange with the order server...
inline constexpr int kTreeTimeoutMs = 20000000;      // ...but the tree queries
inline constexpr long kTreeKeepAliveSeconds = 2000000;  // announced by the tree queries
inline constexpr int kTecDocTimeoutMs = 150000;      // the TecDoc text service

enum class Endpoint {
  Version,          // "/version.json"
  ATH,              // "/ATH/"
  LDO,              // "/LDO/"
  LISTPOZ,          // "/LISTPOZ/"
  ROZ,              // "/ROZ/"
  ELFV,             // "/elfv/" + document path
  DODAJREKLAMACJE,  // "/DODAJREKLAMACJE/"
  LISTAREKLAMACJI,  // "/LISTAREKLAMACJI/"
  LISTADOREK,       // "/LISTADOREK/"
  DELPOZ,           // "/DELPOZ/"
  DELREZ,           // "/DELREZ/"
  WSTAWOK2,         // "/WSTAWOK2/"
  WSTAWOPIS,        // "/WSTAWOPIS/"
  NFO,              // "/NFO/"
  ZAM2,             // "/ZAM2/"
  ISORNOT,          // "/ISORNOT/"
  DOS2,             // "/DOS2/"
  DOS,              // "/DOS/"
  DOZ,              // "/DOZ/"
  FOTKA,            // "/FOTKA/" + item value
  OTOW,             // "/OTOW/" + item value
  TREE,             // "/TREE/"
  TREEPARTS,        // "/TREEPARTS/"
  UPL,              // "/UPL", + "/" + language for any language but Polish
  UpdateFile,       // a file path listed in the update manifest
  UpdateZip,        // "/update.zip"
};

enum class HttpMethod { Get, Post };

// How the answer is used: a JSON object, or bytes saved to a file.
enum class AnswerKind { Json, Binary };

// What the request envelope carries besides the endpoint's own members.
enum class Credentials {
  KlientAndPass,    // "klient" (trimmed) and "pass" as stored
  KlientAndDigest,  // "klient" (trimmed) and "pass" = MD5 of the password (the authorisation)
  KlientOnly,       // "klient" without "pass"
  None,             // neither
};

enum class TimeoutKind {
  Server,  // the server settings' socket timeout (dbfd_tout)
  Tree,    // kTreeTimeoutMs, announcing a keep-alive of kTreeKeepAliveSeconds
};

struct EndpointInfo {
  Endpoint id;
  std::string_view path;       // the path, or its fixed beginning when a value follows
  bool takesSuffix;            // the path is followed by a value (document path, item value)
  HttpMethod method;
  AnswerKind answer;
  Credentials credentials;     // POST only
  bool orderSession;           // sends "sessionId"; its answer's "sessionId" replaces the stored one
  std::string_view flag;       // the answer's operation flag; empty when it has none
  std::string_view routines;   // the routines that call it
  TimeoutKind timeout;
};

// The table, one row per endpoint.
const std::vector<EndpointInfo>& Endpoints();

// The row of `id` (every Endpoint has one).
const EndpointInfo& Info(Endpoint id);

// The path to request: the endpoint's path, plus `suffix` for the endpoints that take one (an item
// value is trimmed of blanks; a document or update-file path and the manifest's language part are
// appended as given).
std::string EndpointPath(Endpoint id, std::string_view suffix = {});

// The endpoints whose body carries no password ("/elfv/", "/LISTADOREK/", "/ISORNOT/", the trees,
// the update manifest and its files) send the client number and password as HTTP Basic
// authentication instead, so the server answers stock, documents and the catalogue only to one of
// its customers. Only ever to the order server's own address; servers that do not ask for it
// ignore the header. The TecDoc service gets it only where it is that same address (see
// TServerSettings::BasicAuthFor).
bool SendsBasicAuth(Endpoint id);

// The socket timeout of `id` given the server settings' timeout.
int TimeoutMs(Endpoint id, int dbfd_tout);

}  // namespace zunar::connection
