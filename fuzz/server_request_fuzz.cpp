// libFuzzer target: raw HTTP request bytes through the reference server's request handling, as a
// connection would bring them: request line and headers, the envelope, the credentials and every
// endpoint's members, on a small world made once. The first byte picks the order server or the
// photo listener. Every input must end in an answer (or a closed connection), never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "server/world/customer_account.h"
#include "server/demo/demo_customers.h"
#include "server/demo/demo_world.h"
#include "server/http/http_front.h"
#include "server/endpoints/order_server.h"
#include "server/world/password_digest.h"
#include "server/http/server_runner.h"
#include "server/endpoints/service_plugins.h"

namespace {

namespace fs = std::filesystem;
using namespace zunar::server;

// The input as a connection: reads take from it, answers are dropped.
class MemoryStream : public httplib::Stream {
 public:
  MemoryStream(const char* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return pos_ >= size_; }
  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    std::size_t n = std::min(size, size_ - pos_);
    std::copy(data_ + pos_, data_ + pos_ + n, ptr);
    pos_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char*, size_t size) override { return static_cast<ssize_t>(size); }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "192.0.2.1";
    port = 40000;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 8443;
  }
  socket_t socket() const override { return -1; }

 private:
  const char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

struct World {
  fs::path dir;
  RoutingServer routes, photos;
  std::unique_ptr<OrderServer> orders;
  std::unique_ptr<ServicePlugins> plugins;

  World() {
    // In memory where there is such a folder: every order and complaint is a database write.
    fs::path tmp = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir = tmp / ("zunar_fuzz_world_" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::ostringstream log;
    WorldOptions options;
    options.products = 40;
    options.seed = 5;
    InitWorld(dir, options, log);
    {
      // A wrong password costs one hash of a single round here, so the fuzzer stays fast.
      SqliteDb db(dir / "world.db3");
      for (CustomerAccount c : LoadCustomers(db)) {
        c.passHash = HashClientDigest(PasswordDigest(DemoPassword(c.klient)).value_or(""), 1);
        SaveCustomer(db, c);
      }
    }
    ServiceAddresses addresses{"https://127.0.0.1:8443", "https://127.0.0.1:8443/tecdoc/", "127.0.0.1:8080"};
    // Guessing is never slowed down: every input reaches the endpoints.
    orders = std::make_unique<OrderServer>(dir, addresses, ThrottleLimits{0, 30, 900});
    ConfigureListener(routes);
    ConfigureListener(photos);
    orders->Register(routes);
    plugins = std::make_unique<ServicePlugins>(dir, orders->PhotoUser(), orders->PhotoPassword());
    plugins->Register(routes, photos, orders->Gate());
  }
  ~World() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::cerr.setstate(std::ios::failbit);  // the server's error lines would drown the fuzzer's
  TheWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  World& world = TheWorld();
  RoutingServer& server = data[0] & 1 ? world.photos : world.routes;
  MemoryStream stream(reinterpret_cast<const char*>(data + 1), size - 1);
  for (int i = 0; i < 8 && !stream.AtEnd(); ++i)
    if (!server.ServeOneRequest(stream)) break;
  return 0;
}
