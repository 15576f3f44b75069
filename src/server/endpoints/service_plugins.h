// The services that live beside the order server in the same world: the TecDoc text service and
// the photo, picture and document services. `init` writes their data; `serve` puts their routes
// on the order server's listener (TecDoc, "/FOTKA/", "/OTOW/", the item window's pictures and
// documents) and the photo service's on the plain-HTTP listener that "photo_www" names.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace zunar::catalogue {
struct CatalogueSource;
}

namespace zunar::server {

class TecdocService;

// See order_server.h.
using CustomerGate = std::function<bool(const httplib::Request&, httplib::Response&)>;
class MediaService;

void WriteServicePluginWorlds(const catalogue::CatalogueSource& source, const std::filesystem::path& worldDir);

// Keeps the services alive for as long as the listeners use them.
class ServicePlugins {
 public:
  ServicePlugins(const std::filesystem::path& worldDir, const std::string& photoUser, const std::string& photoPass);
  ~ServicePlugins();
  // The TecDoc text service answers only the customers `customers` lets through.
  void Register(httplib::Server& orderServer, httplib::Server& photoServer, const CustomerGate& customers);

 private:
  std::unique_ptr<TecdocService> tecdoc_;
  std::unique_ptr<MediaService> media_;
};

}  // namespace zunar::server
