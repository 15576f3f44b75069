// The TecDoc text service over HTTP(S): GET "/tecdoc/<LANG>/TD/..." answers the tables of
// `tecdoc::TecdocAnswers` as text/plain (404 for what that does not know). The account's
// "tecdoc" member is then "https://ADDR:PORT/tecdoc/".
#pragma once

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace zunar::server {

namespace tecdoc {
class TecdocAnswers;
}

class TecdocService {
 public:
  static constexpr const char* kPathPrefix = "/tecdoc/";

  // `dir` is the world folder that WriteTecdocWorld wrote (DIR/tecdoc/tecdoc.db3).
  explicit TecdocService(std::filesystem::path dir);
  ~TecdocService();

  // Lets a request through or fills the response with its refusal (the order server's customer
  // check when the service answers on its listener).
  using Gate = std::function<bool(const httplib::Request&, httplib::Response&)>;

  // Registers the GET route on `server`, answering only requests `gate` lets through; this
  // object must outlive the server's use of it.
  void Register(httplib::Server& server, Gate gate);

 private:
  std::shared_ptr<tecdoc::TecdocAnswers> answers_;
};

}  // namespace zunar::server
