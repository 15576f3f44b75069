#include "server/tecdoc/tecdoc_service.h"

#include <exception>
#include <string>

#include "server/tecdoc/tecdoc_answers.h"
#include "server/tecdoc/tecdoc_world.h"

namespace zunar::server {

TecdocService::TecdocService(std::filesystem::path dir)
    : answers_(std::make_shared<tecdoc::TecdocAnswers>(TecdocDatabasePath(dir))) {}

TecdocService::~TecdocService() = default;

void TecdocService::Register(httplib::Server& server, Gate gate) {
  std::shared_ptr<tecdoc::TecdocAnswers> answers = answers_;
  server.Get(R"(/tecdoc/(.*))", [answers, gate = std::move(gate)](const httplib::Request& request,
                                                                  httplib::Response& response) {
    try {
      if (!gate(request, response)) return;
      std::optional<std::string> table = answers->Answer(request.matches[1].str());
      if (!table) {
        response.status = 404;
        response.set_content("Not found", "text/plain");
        return;
      }
      response.status = 200;
      response.set_content(*table, "text/plain");
    } catch (const std::exception&) {
      response.status = 500;
      response.set_content("Internal error", "text/plain");
    }
  });
}

}  // namespace zunar::server
