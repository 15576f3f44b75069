// Throughput of the order server's "/DOS2/" (prices and stock of a product) over HTTPS on loopback.
//
// The first run makes a world of 2000 products in a temporary folder and starts `zunar-server
// serve --port 0` from the build's bin folder (or the program named by ZUNAR_BENCH_SERVER, to
// compare two builds in one run); it is stopped when the program ends. Each iteration sends a
// batch of requests at once, verifying the world's certificate:
//
//   BM_Dos2KeepAlive/32          300 requests over 32 kept-alive connections (libcurl), opened
//                                before the clock starts: the server's own cost without handshakes
//   BM_Dos2NewConnection/300     300 requests, each on a new TLS connection as the client makes its
//                                calls; the client resumes its last TLS session. The client side
//                                is plain OpenSSL with one context, so that the figure is the
//                                server's rather than the client library's set-up of each
//                                connection
//   BM_Dos2FullHandshake/300     the same without resumption (every handshake a full one)
//   BM_Dos2CurlNewConnection/300 the same through libcurl, sessions shared as the client does
//
// Each simulated client sends back the "sessionId" of its previous answer, as the client does;
// `keepSession:0` sends an empty one every time (a new order session per request). Counters:
// items_per_second (requests/s, wall clock), server_cpu_us (the server process's CPU time per
// request, user + system: steadier than the rate on a shared machine) and client_cpu_us (this
// program's). An iteration with a failed request (transport error, status other than 200, answer
// without the product) stops the benchmark with an error.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct BenchServer {
  std::string folder, world, base;
  pid_t pid = -1;

  BenchServer() {
    // zunar-server is built into the same folder as this program.
    std::string bin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/zunar-server";
    if (const char* other = std::getenv("ZUNAR_BENCH_SERVER"); other && *other) bin = other;
    char tmpl[] = "/tmp/zunar-bench-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    folder = tmpl;
    world = folder + "/world";
    std::string init = "'" + bin + "' init '" + world + "' --demo --products 2000 --seed 3 >/dev/null 2>&1";
    if (std::system(init.c_str()) != 0) throw std::runtime_error("zunar-server init failed");
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid = fork();
    if (pid == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(bin.c_str(), bin.c_str(), "serve", world.c_str(), "--port", "0", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    char line[256] = {0};
    if (!fgets(line, sizeof line, out)) throw std::runtime_error("zunar-server did not start");
    fclose(out);
    base = std::string(line).substr(10);
    while (!base.empty() && (base.back() == '\n' || base.back() == '\r')) base.pop_back();
  }
  ~BenchServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // CPU seconds (user + system) the server process has used so far.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
};

BenchServer& Server() {
  static BenchServer server;
  return server;
}

double OwnCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

size_t Collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

std::string SessionOf(const std::string& answer) {
  const std::string key = "\"sessionId\":\"";
  std::size_t at = answer.find(key);
  if (at == std::string::npos) return {};
  at += key.size();
  std::size_t end = answer.find('"', at);
  return end == std::string::npos ? std::string() : answer.substr(at, end - at);
}

// Sends every request of a batch at once; fills `answers` (bodies) and returns how many failed at
// the transport or with a status other than 200.
using Transport = std::function<int(const std::vector<std::string>& bodies, std::vector<std::string>& answers)>;

// libcurl's multi interface: `connections` > 0 shares that many kept-alive connections; 0 opens a
// new one per request, TLS sessions shared between them as a client library keeps them.
class CurlTransport {
 public:
  CurlTransport(const BenchServer& server, long connections)
      : url_(server.base + "/DOS2/"), ca_(server.world + "/tls/ca.pem"), connections_(connections) {
    headers_ = curl_slist_append(nullptr, "Content-Type: application/json");
    share_ = curl_share_init();
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    // One multi handle for the transport's life: its connection cache keeps the connections open
    // from one batch to the next.
    multi_ = curl_multi_init();
    if (connections_ > 0) curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, connections_);
  }
  ~CurlTransport() {
    curl_multi_cleanup(multi_);
    curl_share_cleanup(share_);
    curl_slist_free_all(headers_);
  }

  int operator()(const std::vector<std::string>& bodies, std::vector<std::string>& answers) {
    CURLM* multi = multi_;
    std::vector<CURL*> handles;
    for (std::size_t k = 0; k < bodies.size(); ++k) {
      CURL* h = curl_easy_init();
      answers[k].clear();
      curl_easy_setopt(h, CURLOPT_URL, url_.c_str());
      curl_easy_setopt(h, CURLOPT_CAINFO, ca_.c_str());
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, bodies[k].c_str());
      curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers_);
      curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
      curl_easy_setopt(h, CURLOPT_WRITEDATA, &answers[k]);
      curl_easy_setopt(h, CURLOPT_TIMEOUT, 60L);
      curl_easy_setopt(h, CURLOPT_FORBID_REUSE, connections_ > 0 ? 0L : 1L);
      curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(h, CURLOPT_SHARE, share_);
      curl_multi_add_handle(multi, h);
      handles.push_back(h);
    }
    int running = 0;
    do {
      curl_multi_perform(multi, &running);
      if (running) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    } while (running);
    int failed = 0;
    CURLMsg* msg;
    int left = 0;
    while ((msg = curl_multi_info_read(multi, &left))) {
      long status = 0;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
      if (msg->data.result != CURLE_OK || status != 200) ++failed;
    }
    for (CURL* h : handles) {
      curl_multi_remove_handle(multi, h);
      curl_easy_cleanup(h);
    }
    return failed;
  }

 private:
  std::string url_, ca_;
  long connections_;
  struct curl_slist* headers_;
  CURLSH* share_;
  CURLM* multi_;
};

// Plain OpenSSL, every request on a new connection: one context with the CA read once, and the
// last session the server handed out offered on each new connection (when `resume`).
class TlsTransport {
 public:
  TlsTransport(const BenchServer& server, bool resume) : resume_(resume) {
    port_ = std::stoi(server.base.substr(server.base.rfind(':') + 1));
    ctx_ = SSL_CTX_new(TLS_client_method());
    SSL_CTX_load_verify_locations(ctx_, (server.world + "/tls/ca.pem").c_str(), nullptr);
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_session_cache_mode(ctx_, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
    SSL_CTX_sess_set_new_cb(ctx_, [](SSL* ssl, SSL_SESSION* session) {
      auto* self = static_cast<TlsTransport*>(SSL_get_app_data(ssl));
      if (self->latest_) SSL_SESSION_free(self->latest_);
      self->latest_ = session;
      return 1;  // kept
    });
  }
  ~TlsTransport() {
    if (latest_) SSL_SESSION_free(latest_);
    SSL_CTX_free(ctx_);
  }

  int operator()(const std::vector<std::string>& bodies, std::vector<std::string>& answers) {
    std::vector<Conn> conns(bodies.size());
    for (std::size_t k = 0; k < bodies.size(); ++k) {
      answers[k].clear();
      conns[k].out = "POST /DOS2/ HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                     "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(bodies[k].size()) +
                     "\r\nConnection: close\r\n\r\n" + bodies[k];
      if (!Open(conns[k])) conns[k].state = Conn::kFailed;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Only connections the socket says can go on are advanced: a TLS read that finds nothing
    // still costs a system call.
    std::vector<pollfd> fds(conns.size());
    for (std::size_t k = 0; k < conns.size(); ++k) fds[k].revents = POLLOUT;
    for (;;) {
      bool open = false;
      for (std::size_t k = 0; k < conns.size(); ++k) {
        Conn& c = conns[k];
        fds[k].fd = -1;
        if (c.state == Conn::kDone || c.state == Conn::kFailed) continue;
        if (fds[k].revents != 0 && !Step(c, answers[k])) continue;  // finished now
        fds[k] = {c.fd, c.wantWrite ? short(POLLOUT) : short(POLLIN), 0};
        open = true;
      }
      if (!open || std::chrono::steady_clock::now() > deadline) break;
      poll(fds.data(), fds.size(), 1000);
    }
    int failed = 0;
    for (Conn& c : conns) {
      if (c.state != Conn::kDone) ++failed;
      if (c.ssl) SSL_free(c.ssl);
      if (c.fd >= 0) close(c.fd);
    }
    return failed;
  }

 private:
  struct Conn {
    enum State { kConnecting, kHandshake, kWriting, kReading, kDone, kFailed } state = kConnecting;
    int fd = -1;
    SSL* ssl = nullptr;
    std::string out;
    std::size_t sent = 0;
    bool wantWrite = true;
  };

  bool Open(Conn& c) {
    c.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (c.fd < 0) return false;
    int yes = 1;
    setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(c.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) return false;
    c.ssl = SSL_new(ctx_);
    SSL_set_app_data(c.ssl, this);
    SSL_set_fd(c.ssl, c.fd);
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(c.ssl), "127.0.0.1");
    if (resume_ && latest_) SSL_set_session(c.ssl, latest_);
    SSL_set_connect_state(c.ssl);
    return true;
  }

  // Advances one connection as far as it goes without waiting; false when it has finished.
  bool Step(Conn& c, std::string& answer) {
    auto blocked = [&](int r) {
      int e = SSL_get_error(c.ssl, r);
      if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
        c.wantWrite = e == SSL_ERROR_WANT_WRITE;
        return true;
      }
      ERR_clear_error();
      return false;
    };
    if (c.state == Conn::kConnecting || c.state == Conn::kHandshake) {
      c.state = Conn::kHandshake;
      int r = SSL_do_handshake(c.ssl);
      if (r != 1) {
        if (blocked(r)) return true;
        c.state = Conn::kFailed;
        return false;
      }
      c.state = Conn::kWriting;
    }
    if (c.state == Conn::kWriting) {
      while (c.sent < c.out.size()) {
        int r = SSL_write(c.ssl, c.out.data() + c.sent, static_cast<int>(c.out.size() - c.sent));
        if (r <= 0) {
          if (blocked(r)) return true;
          c.state = Conn::kFailed;
          return false;
        }
        c.sent += static_cast<std::size_t>(r);
      }
      c.state = Conn::kReading;
    }
    char buf[16384];
    for (;;) {
      int r = SSL_read(c.ssl, buf, sizeof buf);
      if (r > 0) {
        answer.append(buf, static_cast<std::size_t>(r));
        if (Complete(answer)) break;
        continue;
      }
      if (SSL_get_error(c.ssl, r) == SSL_ERROR_ZERO_RETURN) break;
      if (blocked(r)) return true;
      break;
    }
    // Status line and head off: what is left is the answer's body.
    std::size_t head = answer.find("\r\n\r\n");
    const bool ok = head != std::string::npos && answer.compare(0, 12, "HTTP/1.1 200") == 0 && Complete(answer);
    if (ok) answer.erase(0, head + 4);
    c.state = ok ? Conn::kDone : Conn::kFailed;
    return false;
  }

  // Whether the head and a body of its Content-Length have arrived.
  static bool Complete(const std::string& answer) {
    std::size_t head = answer.find("\r\n\r\n");
    if (head == std::string::npos) return false;
    std::size_t at = answer.find("Content-Length: ");
    if (at == std::string::npos || at > head) return false;
    return answer.size() - (head + 4) >= std::stoul(answer.substr(at + 16));
  }

  int port_ = 0;
  bool resume_;
  SSL_CTX* ctx_;
  SSL_SESSION* latest_ = nullptr;
};

void RunDos2(benchmark::State& state, int concurrent, bool keepSession, Transport transport) {
  BenchServer& server = Server();
  const auto n = static_cast<std::size_t>(concurrent);
  std::vector<std::string> unis(n), sessions(n), bodies(n), answers(n);
  for (std::size_t k = 0; k < n; ++k) {
    char uni[8];
    std::snprintf(uni, sizeof uni, "%06d", static_cast<int>(1 + k % 2000));
    unis[k] = uni;
  }
  auto makeBodies = [&] {
    for (std::size_t k = 0; k < n; ++k)
      bodies[k] = "{\"dane\":{\"klient\":\"100001\",\"pass\":\"DEMO\",\"langid\":\"PL\",\"sessionId\":\"" +
                  (keepSession ? sessions[k] : std::string()) + "\",\"uni\":\"" + unis[k] + "\"}}\r\n";
  };
  // One batch before the clock starts: kept-alive connections are open, sessions handed out and
  // the server's caches warm, so that every iteration measures the same steady state.
  makeBodies();
  transport(bodies, answers);
  for (std::size_t k = 0; k < n; ++k) sessions[k] = SessionOf(answers[k]);
  int64_t done = 0;
  const double serverCpu0 = server.CpuSeconds();
  const double clientCpu0 = OwnCpuSeconds();
  for (auto _ : state) {
    makeBodies();
    int failed = transport(bodies, answers);
    for (std::size_t k = 0; k < n; ++k) {
      if (answers[k].find("\"id\":\"" + unis[k] + "\"") == std::string::npos) ++failed;
      sessions[k] = SessionOf(answers[k]);
    }
    if (failed) {
      state.SkipWithError(("failed requests: " + std::to_string(failed)).c_str());
      break;
    }
    done += concurrent;
  }
  const double serverCpu = server.CpuSeconds() - serverCpu0;
  const double clientCpu = OwnCpuSeconds() - clientCpu0;
  state.SetItemsProcessed(done);
  if (done > 0) {
    state.counters["server_cpu_us"] = serverCpu * 1e6 / static_cast<double>(done);
    state.counters["client_cpu_us"] = clientCpu * 1e6 / static_cast<double>(done);
  }
}

void BM_Dos2KeepAlive(benchmark::State& state) {
  CurlTransport curl(Server(), 32);
  RunDos2(state, 300, state.range(0) != 0, std::ref(curl));
}
BENCHMARK(BM_Dos2KeepAlive)->ArgName("keepSession")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(10);

void BM_Dos2NewConnection(benchmark::State& state) {
  TlsTransport tls(Server(), true);
  RunDos2(state, static_cast<int>(state.range(0)), true, std::ref(tls));
}
BENCHMARK(BM_Dos2NewConnection)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_Dos2FullHandshake(benchmark::State& state) {
  TlsTransport tls(Server(), false);
  RunDos2(state, static_cast<int>(state.range(0)), true, std::ref(tls));
}
BENCHMARK(BM_Dos2FullHandshake)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Dos2CurlNewConnection(benchmark::State& state) {
  CurlTransport curl(Server(), 0);
  RunDos2(state, static_cast<int>(state.range(0)), true, std::ref(curl));
}
BENCHMARK(BM_Dos2CurlNewConnection)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
