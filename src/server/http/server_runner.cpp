/*
 * Starts the order server. It checks that the world exists, blocks the stop signals and splits the
 * descriptor budget between two fronts: the order routes (TLS unless plain HTTP is asked for) and
 * a plain photo listener. It then binds both fronts and registers the order endpoints and the
 * optional plugins. The main thread runs the order front, a second thread runs the photo front,
 * and a third waits for SIGTERM or SIGINT and stops both. Setup errors return 2.
 */
#include "server/http/server_runner.h"

#include "server/http/http_front.h"
#include "server/endpoints/order_server.h"
#include "server/endpoints/service_plugins.h"
#include "server/http/tls_certificates.h"

#include <httplib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

namespace zunar::server {
namespace {

std::string HostForUrl(const std::string& host) {
  // A colon marks an IPv6 literal, which a URL needs in brackets: "::1" gives "[::1]".
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

// Request bodies are taken only as sent: a compressed body could inflate far beyond the size
// limit inside the server.
bool RefusesEncodedBody(const httplib::Request& req, httplib::Response& res) {
  std::string encoding = req.get_header_value("Content-Encoding");
  // Any other coding, gzip included, is refused with 415 and the connection is closed.
  if (encoding.empty() || encoding == "identity") return false;
  res.status = 415;
  res.set_header("Connection", "close");
  res.set_content(nlohmann::json{{"komunikat", "Nieobsługiwane kodowanie treści zapytania."}}.dump(),
                  "application/json; charset=utf-8");
  return true;
}

}  // namespace

void ConfigureListener(httplib::Server& server) {
  server.set_payload_max_length(1 << 20);
  server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    // Runs before routing, so no route handler sees an encoded body.
    return RefusesEncodedBody(req, res) ? httplib::Server::HandlerResponse::Handled
                                        : httplib::Server::HandlerResponse::Unhandled;
  });
  server.set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request&, httplib::Response& res) {
    // A body a handler has already set is kept. Only empty error answers get the JSON message: one
    // text for 404, another for every other status.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    const char* text = res.status == 404 ? "Nieznany adres." : "Nieprawidłowe zapytanie.";
    res.set_content(nlohmann::json{{"komunikat", text}}.dump(), "application/json; charset=utf-8");
    return httplib::Server::HandlerResponse::Handled;
  }));
  server.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
    try {
      // A std::exception is logged with the path and any other exception is swallowed. Either way
      // the client gets a 500 with a JSON message.
      if (ep) std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      std::cerr << "error in " << req.path << ": " << e.what() << std::endl;
    } catch (...) {
    }
    res.status = 500;
    res.set_content(nlohmann::json{{"komunikat", "Błąd serwera."}}.dump(), "application/json; charset=utf-8");
  });
}

namespace {

// Idle connections hold a descriptor each: allow as many as the system lets this process have.
int RaiseDescriptorLimit() {
  rlimit lim{};
  if (getrlimit(RLIMIT_NOFILE, &lim) != 0) return 1024;
  if (lim.rlim_cur < lim.rlim_max) {
    lim.rlim_cur = lim.rlim_max;
    setrlimit(RLIMIT_NOFILE, &lim);
    // Read back, since setrlimit may fail and leave the old value.
    getrlimit(RLIMIT_NOFILE, &lim);
  }
  // Capped at 1 << 20 so the count fits an int, even when the limit is unlimited.
  return lim.rlim_cur > 1 << 20 ? 1 << 20 : static_cast<int>(lim.rlim_cur);
}

}  // namespace

int Serve(const ServeOptions& options) {
  if (!std::filesystem::exists(options.worldDir / "world.db3")) {
    std::cerr << "zunar-server: no world in " << options.worldDir << " (run `zunar-server init` first)\n";
    return 2;
  }
  // Stop signals are taken by one thread with sigwait; every other thread has them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Threads started after this inherit the mask, so only sigwait receives the stop signals.
  // SIGPIPE is ignored so that a write to a closed socket fails instead of ending the process.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  FrontLimits limits;
  limits.workers = options.threads;
  // Descriptors for the database, the files served and the listeners stay free.
  limits.total = std::max(16, RaiseDescriptorLimit() - 128);
  FrontLimits photoLimits = limits;
  photoLimits.workers = 8;
  // A limit of 1024 leaves 896 connections: the photo front gets 896 / 4 = 224 and the order front
  // 672.
  photoLimits.total = limits.total / 4;
  limits.total -= photoLimits.total;

  RoutingServer server, photos;
  ConfigureListener(server);
  ConfigureListener(photos);
  std::unique_ptr<HttpFront> front;
  try {
    if (options.plainHttp) {
      front = std::make_unique<HttpFront>(server, limits);
    } else {
      // The certificate is the operator's: it is used as it is, never replaced here.
      TlsFiles tls = TlsFilesIn(options.worldDir / "tls");
      if (std::string problem = ServerCertificateProblem(tls, options.listen); !problem.empty()) {
        std::cerr << "zunar-server: " << problem << ".\n"
                  << "  Issue a certificate for the name the customers connect to with\n"
                  << "    zunar-server init " << options.worldDir.string() << " --name HOST\n"
                  << "  or put a certificate and key for that name into " << tls.serverCert.string()
                  << " and " << tls.serverKey.string() << ".\n";
        return 2;
      }
      front = std::make_unique<HttpFront>(server, limits, tls.serverCert.string(), tls.serverKey.string());
    }
  } catch (const std::exception& e) {
    std::cerr << "zunar-server: " << e.what() << "\n";
    return 2;
  }
  HttpFront photoFront(photos, photoLimits);

  // With port 0 a free port is taken, and the port actually bound goes into the addresses given to
  // clients.
  int port = front->Bind(options.listen, options.port);
  if (port <= 0) {
    std::cerr << "zunar-server: cannot listen on " << options.listen << ":" << options.port << "\n";
    return 2;
  }
  int photoPort = photoFront.Bind(options.listen, options.photoPort);
  if (photoPort <= 0) {
    std::cerr << "zunar-server: cannot listen on " << options.listen << ":" << options.photoPort << "\n";
    return 2;
  }

  std::string host = HostForUrl(options.listen);
  ServiceAddresses addresses;
  addresses.base = std::string(options.plainHttp ? "http://" : "https://") + host + ":" + std::to_string(port);
  addresses.tecdoc = addresses.base + "/tecdoc/";
  addresses.photoWww = host + ":" + std::to_string(photoPort);

  ::umask(077);  // the database's journal files hold what the database holds
  ThrottleLimits throttle;
  throttle.freeFailures = options.loginFailures;
  OrderServer orders(options.worldDir, addresses, throttle, options.minimal);
  orders.Register(server);
  std::unique_ptr<ServicePlugins> plugins;
  try {
    // If the plugins cannot start, the order routes are still served.
    plugins = std::make_unique<ServicePlugins>(options.worldDir, orders.PhotoUser(), orders.PhotoPassword());
    plugins->Register(server, photos, orders.Gate());
  } catch (const std::exception& e) {
    std::cerr << "zunar-server: the TecDoc and photo services are off: " << e.what() << "\n";
  }

  std::thread photoThread([&] { photoFront.Run(); });
  std::thread signalThread([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    // After this, the main thread's Run returns true.
    front->Stop();
    photoFront.Stop();
  });

  // The photo listener must run before a stop can reach it.
  while (!photoFront.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  std::printf("listening %s\n", addresses.base.c_str());
  std::printf("photos http://%s\n", addresses.photoWww.c_str());
  std::fflush(stdout);

  bool ok = front->Run();
  // Stopped here too, because the order front may have ended without a signal.
  photoFront.Stop();
  photoThread.join();
  if (signalThread.joinable()) {
    // The server ended without a signal (it failed): wake the signal thread so it can end too.
    if (!ok) pthread_kill(signalThread.native_handle(), SIGTERM);
    signalThread.join();
  }
  std::fprintf(stderr, "zunar-server: stopped\n");
  // 0 after a stop, 1 when the order front ended by failing.
  return ok ? 0 : 1;
}

}  // namespace zunar::server
