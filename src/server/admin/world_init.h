// `zunar-server init`: a new world in one folder.
//
//   world.db3         the server's state (settings, customers, offer, documents, ...), owner only
//   catalogue/db/     the client's catalogue files (scrambled dBase tables, .mdx, tervin.db3)
//   upload/PL/db/     their gzip copies offered through the update manifest
//   update/update.zip the program archive "/version.json" announces: a note until the operator
//                     publishes a program by name (publish-program); nothing found beside the
//                     server is ever packed
//   tls/              the world's certificate authority (ca.pem is what clients trust) and the
//                     server certificate
//   tecdoc/, media/   the TecDoc text service's and the photo service's data
//   README.txt        what the world is and how to serve it (never a password)
//
// A new world is empty: no customers, no offer, and secrets (catalogue key, photo login, the CA)
// drawn from the system's random source. The demo world (demo/demo_world.h) is made through the
// same steps with its deterministic offer and customers.
#pragma once

#include "server/world/sqlite_db.h"
#include "server/world/world_secrets.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zunar::catalogue {
struct CatalogueSource;
}

namespace zunar::server {

// The names every server certificate of `init` carries besides the operator's.
const std::vector<std::string>& LoopbackNames();

struct NewWorld {
  WorldSecrets secrets;
  std::vector<std::string> hosts;         // names the server certificate is issued for
  std::optional<std::uint64_t> demoSeed;  // the demo world's: stock and terms generated from it
  std::string readme;                     // the body of README.txt
  std::function<void(SqliteDb&)> fill;    // adds customers and documents in the world's transaction
};

// Writes a world with the offer `source` into `dir` (created when missing, owner only). Refuses a
// folder that already holds a world. A server certificate and key the operator put into tls/ are
// kept. Throws std::runtime_error on failure.
void CreateWorld(const std::filesystem::path& dir, const catalogue::CatalogueSource& source, const NewWorld& world,
                 std::ostream& log);

// An empty world with random secrets and a server certificate for `hosts` plus the loopback names.
void InitEmptyWorld(const std::filesystem::path& dir, const std::vector<std::string>& hosts, std::ostream& log);

// Issues the world's server certificate again for `hosts` plus the loopback names. Refuses (and
// changes nothing) when the certificate in place was not issued by the world's CA: that one is the
// operator's.
void ReissueServerCertificate(const std::filesystem::path& dir, const std::vector<std::string>& hosts,
                              std::ostream& log);

// `zunar-server init DIR [--name HOST[,HOST...]] [--demo [--products N] [--seed S]]`.
int InitCommand(int argc, char** argv);

}  // namespace zunar::server
