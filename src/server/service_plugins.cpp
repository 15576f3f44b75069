#include "server/service_plugins.h"

#include <httplib.h>

namespace zunar::server {

void WriteServicePluginWorlds(const catalogue::CatalogueSource&, const std::filesystem::path&) {}

void RegisterServicePlugins(const std::filesystem::path&, httplib::Server&, httplib::Server&) {}

}  // namespace zunar::server
