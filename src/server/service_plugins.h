// The services that live beside the order server in the same world: the TecDoc text service and
// the photo, picture and document services. `init` writes their data, `serve` puts their routes
// on the order server's listener (TecDoc, "/FOTKA/", "/OTOW/", the item window's pictures and
// documents) and on the plain-HTTP photo listener.
#pragma once

#include <filesystem>

namespace httplib {
class Server;
}

namespace zunar::catalogue {
struct CatalogueSource;
}

namespace zunar::server {

void WriteServicePluginWorlds(const catalogue::CatalogueSource& source, const std::filesystem::path& worldDir);

void RegisterServicePlugins(const std::filesystem::path& worldDir, httplib::Server& orderServer,
                            httplib::Server& photoServer);

}  // namespace zunar::server
