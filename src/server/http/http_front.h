// The listener in front of the server's routes: one event-driven thread accepts connections, does
// the TLS handshake and collects each request's head and body without blocking; a request whose
// bytes have all arrived goes to a worker thread, which runs httplib's routing and handlers on it
// and hands the connection back to the event thread while it waits for the next request.
//
// So idle or slow connections cost a socket and a small buffer, never a worker: an honest client
// is answered while hundreds of connections sit open doing nothing. Limits (see FrontLimits): a
// connection must complete its handshake and first request within `requestSeconds`, may stay idle
// between requests for `idleSeconds`, and may not send a head larger than `maxHeadBytes`; one
// address may hold `perAddress` open connections, all addresses together `total`. When a limit is
// reached, the connection that has waited longest for a request is closed to make room.
#pragma once

#include <httplib.h>

#include <functional>
#include <memory>
#include <string>

namespace zunar::server {

// An httplib::Server whose connections are run by the front (or by a test) instead of its own
// thread per connection; only its routes and handlers are used.
class RoutingServer : public httplib::Server {
 public:
  RoutingServer();
  ~RoutingServer() override;

  // Reads one request from `stream`, routes it and writes the answer. False when no request could
  // be read or the connection must close after it (the request or the answer said so, or the
  // request could not be parsed).
  bool ServeOneRequest(httplib::Stream& stream);
};

struct FrontLimits {
  int requestSeconds = 10;       // from the first byte (or the accept) to a complete request
  int idleSeconds = 5;           // between requests on a kept-alive connection
  int writeSeconds = 30;         // to write an answer
  std::size_t maxHeadBytes = 16 * 1024;
  std::size_t maxBodyBytes = 1 << 20;
  std::size_t bufferBudget = 64u << 20;  // all connections' unanswered bytes together
  int perAddress = 1024;
  int total = 8192;              // lowered to what the descriptor limit allows
  int workers = 32;
};

class HttpFront {
 public:
  // `certFile`/`keyFile` empty: plain HTTP. Throws std::runtime_error when the certificate or key
  // cannot be loaded.
  HttpFront(RoutingServer& routes, FrontLimits limits, const std::string& certFile = {},
            const std::string& keyFile = {});
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Binds and listens; `port` 0 takes a free port. Returns the port or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); true when it ended by Stop().
  bool Run();
  bool IsRunning() const;
  // Safe from any thread (and a signal-waiting thread).
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zunar::server
