#include "server/server_runner.h"

#include "server/order_server.h"
#include "server/service_plugins.h"
#include "server/tls_certificates.h"

#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

namespace zunar::server {
namespace {

std::string HostForUrl(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

void Configure(httplib::Server& server, int threads) {
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  server.set_payload_max_length(1 << 20);
  server.set_read_timeout(30, 0);
  server.set_write_timeout(30, 0);
  server.set_keep_alive_timeout(2);
  server.set_tcp_nodelay(true);
  server.set_keep_alive_max_count(10000);
  server.set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    const char* text = res.status == 404 ? "Nieznany adres." : "Nieprawidłowe zapytanie.";
    res.set_content(nlohmann::json{{"komunikat", text}}.dump(), "application/json; charset=utf-8");
    return httplib::Server::HandlerResponse::Handled;
  }));
  server.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
    try {
      if (ep) std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      std::cerr << "error in " << req.path << ": " << e.what() << std::endl;
    } catch (...) {
    }
    res.status = 500;
    res.set_content(nlohmann::json{{"komunikat", "Błąd serwera."}}.dump(), "application/json; charset=utf-8");
  });
}

// Binds the listener. The library listens with a backlog of 5, which drops connection attempts
// when a few hundred clients arrive at once; the socket is put into listening again with a deep
// backlog (Linux takes the new value).
int Bind(httplib::Server& server, const std::string& host, int port) {
  auto fd = std::make_shared<int>(-1);
  server.set_socket_options([fd](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    *fd = sock;
  });
  int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  if (bound > 0 && *fd >= 0) ::listen(*fd, 1024);
  return bound;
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
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<httplib::Server> server;
  if (options.plainHttp) {
    server = std::make_unique<httplib::Server>();
  } else {
    TlsFiles tls = TlsFilesIn(options.worldDir / "tls");
    try {
      if (!ServerCertificateCovers(tls, options.listen))
        IssueServerCertificate(tls, {options.listen, "127.0.0.1", "::1", "localhost"});
    } catch (const std::exception& e) {
      std::cerr << "zunar-server: " << e.what() << "\n";
      return 2;
    }
    auto ssl = std::make_unique<httplib::SSLServer>(tls.serverCert.c_str(), tls.serverKey.c_str());
    if (!ssl->is_valid()) {
      std::cerr << "zunar-server: cannot load the certificate in " << tls.serverCert << "\n";
      return 2;
    }
    server = std::move(ssl);
  }
  httplib::Server photos;
  Configure(*server, options.threads);
  Configure(photos, 8);

  int port = Bind(*server, options.listen, options.port);
  if (port <= 0) {
    std::cerr << "zunar-server: cannot listen on " << options.listen << ":" << options.port << "\n";
    return 2;
  }
  int photoPort = Bind(photos, options.listen, options.photoPort);
  if (photoPort <= 0) {
    std::cerr << "zunar-server: cannot listen on " << options.listen << ":" << options.photoPort << "\n";
    return 2;
  }

  std::string host = HostForUrl(options.listen);
  ServiceAddresses addresses;
  addresses.base = std::string(options.plainHttp ? "http://" : "https://") + host + ":" + std::to_string(port);
  addresses.tecdoc = addresses.base + "/tecdoc/";
  addresses.photoWww = host + ":" + std::to_string(photoPort);

  OrderServer orders(options.worldDir, addresses);
  orders.Register(*server);
  std::unique_ptr<ServicePlugins> plugins;
  try {
    plugins = std::make_unique<ServicePlugins>(options.worldDir, orders.PhotoUser(), orders.PhotoPassword());
    plugins->Register(*server, photos);
  } catch (const std::exception& e) {
    std::cerr << "zunar-server: the TecDoc and photo services are off: " << e.what() << "\n";
  }

  std::thread photoThread([&] { photos.listen_after_bind(); });
  std::thread signalThread([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server->stop();
    photos.stop();
  });

  // The photo listener must run before a stop can reach it.
  while (!photos.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  std::printf("listening %s\n", addresses.base.c_str());
  std::printf("photos http://%s\n", addresses.photoWww.c_str());
  std::fflush(stdout);

  bool ok = server->listen_after_bind();
  photos.stop();
  photoThread.join();
  if (signalThread.joinable()) {
    // The server ended without a signal (it failed): wake the signal thread so it can end too.
    if (!ok) pthread_kill(signalThread.native_handle(), SIGTERM);
    signalThread.join();
  }
  std::fprintf(stderr, "zunar-server: stopped\n");
  return ok ? 0 : 1;
}

}  // namespace zunar::server
