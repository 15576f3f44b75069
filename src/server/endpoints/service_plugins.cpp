/*
 * Builds the TecDoc text service and the media service that share the order server's world
 * directory. WriteServicePluginWorlds writes both services' data from one catalogue source.
 * ServicePlugins makes one instance of each, and Register puts TecDoc and the media order paths on
 * the order server and the media photo paths on the photo server.
 */
#include "server/endpoints/service_plugins.h"

#include "server/media/media_service.h"
#include "server/media/media_world.h"
#include "server/tecdoc/tecdoc_service.h"
#include "server/tecdoc/tecdoc_world.h"

namespace zunar::server {

void WriteServicePluginWorlds(const catalogue::CatalogueSource& source, const std::filesystem::path& worldDir) {
  WriteTecdocWorld(source, worldDir);
  WriteMediaWorld(source, worldDir);
}

ServicePlugins::ServicePlugins(const std::filesystem::path& worldDir, const std::string& photoUser,
                               const std::string& photoPass)
    : tecdoc_(std::make_unique<TecdocService>(worldDir)),
      media_(std::make_unique<MediaService>(worldDir, photoUser, photoPass)) {}

// Defaulted here rather than in the header, because the header only forward-declares the two
// service types and unique_ptr needs them complete where it deletes them.
ServicePlugins::~ServicePlugins() = default;

void ServicePlugins::Register(httplib::Server& orderServer, httplib::Server& photoServer,
                              const CustomerGate& customers) {
  tecdoc_->Register(orderServer, customers);
  media_->RegisterOrderPaths(orderServer);
  media_->RegisterPhotoPaths(photoServer);
}

}  // namespace zunar::server
