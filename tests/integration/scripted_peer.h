// A failing peer for the integration tests: an HTTPS server on loopback that answers every request
// as scripted (status, body, silence, a body cut off half way) with the reference world's server
// certificate, so TLS is verified as always; a port that accepts and never answers; a port that
// refuses.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>

#include "server/http/tls_certificates.h"
#include "support/server_process.h"
#include "support/silent_socket.h"

namespace zunar::testing {

// What the peer answers to every request.
struct Reply {
  Reply() = default;
  Reply(int s, std::string type, std::string b)
      : status(s), contentType(std::move(type)), body(std::move(b)) {}
  Reply& Silence(int ms) { return silenceMs = ms, *this; }
  Reply& Location(std::string url) { return location = std::move(url), *this; }
  Reply& CutAfter(std::size_t bytes) { return cutAfter = bytes, *this; }

  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  int silenceMs = 0;         // waits this long before answering
  std::string location;      // a "Location" header, when not empty
  std::size_t cutAfter = 0;  // > 0: announces the body's length but stops after this many bytes
};

// One request as the peer received it.
struct SeenRequest {
  std::string method;
  std::string target;         // the request line's target, as sent (before any decoding)
  std::string body;
  std::string authorization;  // the Authorization header ("" when none)
};

// An HTTPS server on loopback with the reference world's server certificate.
class ScriptedPeer {
 public:
  ScriptedPeer() {
    const auto tls = server::TlsFilesIn(testing::SharedServerWorld() + "/tls");
    server_ = std::make_unique<httplib::SSLServer>(tls.serverCert.c_str(), tls.serverKey.c_str());
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      Reply reply;
      {
        std::lock_guard lock(mutex_);
        reply = reply_;
        lastBody_ = req.body;
        lastContentType_ = req.get_header_value("Content-Type");
        seen_.push_back({req.method, req.target, req.body, req.get_header_value("Authorization")});
      }
      if (reply.silenceMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.silenceMs));
      res.status = reply.status;
      if (!reply.location.empty()) res.set_header("Location", reply.location);
      if (reply.cutAfter > 0) {
        auto body = std::make_shared<std::string>(reply.body);
        const std::size_t cut = reply.cutAfter;
        res.set_content_provider(body->size(), reply.contentType,
                                 [body, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   if (offset >= cut) {
                                     std::this_thread::sleep_for(std::chrono::seconds(2));
                                     return false;  // the connection breaks off
                                   }
                                   sink.write(body->data() + offset, cut - offset);
                                   return true;
                                 });
        return;
      }
      res.set_content(reply.body, reply.contentType);
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~ScriptedPeer() {
    server_->stop();
    thread_.join();
  }

  void Answer(Reply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }
  std::string LastBody() {
    std::lock_guard lock(mutex_);
    return lastBody_;
  }
  std::string LastContentType() {
    std::lock_guard lock(mutex_);
    return lastContentType_;
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Every request received since the last call, in order of arrival; forgets them.
  std::vector<SeenRequest> TakeSeen() {
    std::lock_guard lock(mutex_);
    return std::exchange(seen_, {});
  }

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  Reply reply_;
  std::string lastBody_;
  std::string lastContentType_;
  std::vector<SeenRequest> seen_;
};

// A loopback port nobody listens on.
inline int RefusedPort() {
  SilentSocket socket;
  return socket.port();  // closed again when `socket` goes
}

}  // namespace zunar::testing
