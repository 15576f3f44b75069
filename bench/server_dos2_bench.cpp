// Throughput of the order server's "/DOS2/" (prices and stock of a product) over HTTPS on loopback.
//
// The first run makes a world of 2000 products in a temporary folder and starts `zunar-server
// serve --port 0` from the build's bin folder (or the program named by ZUNAR_BENCH_SERVER, to
// compare two builds in one run); it is stopped when the program ends. Each iteration sends a
// batch of requests at once through libcurl's multi interface, verifying the world's certificate:
//
//   BM_Dos2KeepAlive/32      300 requests over 32 kept-alive connections: the server's own cost
//   BM_Dos2NewConnection/N   N requests, each on a new TLS connection the way the client makes its
//                            calls; the client resumes its TLS session as a client library does
//   BM_Dos2FullHandshake/N   the same without resumption (every handshake a full one)
//
// Each simulated client sends back the "sessionId" of its previous answer, as the client does;
// `/0` variants of the keep-alive benchmark send an empty one every time (a new order session per
// request). Counters: items_per_second (requests/s, wall clock), server_cpu_us (the server
// process's CPU time per request, user + system: steadier than the rate on a shared machine) and
// client_cpu_us (this program's). An iteration with a failed request (transport error, status
// other than 200, answer without the product) stops the benchmark with an error.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    std::string init = "'" + bin + "' init '" + world + "' --products 2000 --seed 3 >/dev/null 2>&1";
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

struct Mode {
  long connections = 0;      // > 0: share that many kept-alive connections; 0: a new one each
  bool resumeTls = true;     // new connections resume the client's TLS session
  bool keepSession = true;   // send the previous answer's "sessionId"
};

void RunDos2(benchmark::State& state, int concurrent, Mode mode) {
  BenchServer& server = Server();
  std::string url = server.base + "/DOS2/";
  std::string ca = server.world + "/tls/ca.pem";
  std::vector<std::string> unis(static_cast<size_t>(concurrent)), sessions(static_cast<size_t>(concurrent)),
      bodies(static_cast<size_t>(concurrent)), answers(static_cast<size_t>(concurrent));
  for (int i = 0; i < concurrent; ++i) {
    char uni[8];
    std::snprintf(uni, sizeof uni, "%06d", 1 + i % 2000);
    unis[static_cast<size_t>(i)] = uni;
  }
  struct curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  // One client's TLS sessions, shared by its handles as a client library keeps them.
  CURLSH* share = curl_share_init();
  curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
  int64_t done = 0;
  const double serverCpu0 = server.CpuSeconds();
  const double clientCpu0 = OwnCpuSeconds();
  for (auto _ : state) {
    CURLM* multi = curl_multi_init();
    if (mode.connections > 0) curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, mode.connections);
    std::vector<CURL*> handles;
    for (int i = 0; i < concurrent; ++i) {
      const auto k = static_cast<size_t>(i);
      CURL* h = curl_easy_init();
      answers[k].clear();
      bodies[k] = "{\"dane\":{\"klient\":\"100001\",\"pass\":\"DEMO\",\"langid\":\"PL\",\"sessionId\":\"" +
                  (mode.keepSession ? sessions[k] : std::string()) + "\",\"uni\":\"" + unis[k] + "\"}}\r\n";
      curl_easy_setopt(h, CURLOPT_URL, url.c_str());
      curl_easy_setopt(h, CURLOPT_CAINFO, ca.c_str());
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, bodies[k].c_str());
      curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
      curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
      curl_easy_setopt(h, CURLOPT_WRITEDATA, &answers[k]);
      curl_easy_setopt(h, CURLOPT_TIMEOUT, 60L);
      curl_easy_setopt(h, CURLOPT_FORBID_REUSE, mode.connections > 0 ? 0L : 1L);
      curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
      if (mode.resumeTls) curl_easy_setopt(h, CURLOPT_SHARE, share);
      curl_easy_setopt(h, CURLOPT_SSL_SESSIONID_CACHE, mode.resumeTls ? 1L : 0L);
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
    for (int i = 0; i < concurrent; ++i) {
      const auto k = static_cast<size_t>(i);
      if (answers[k].find("\"id\":\"" + unis[k] + "\"") == std::string::npos) ++failed;
      sessions[k] = SessionOf(answers[k]);
    }
    for (CURL* h : handles) {
      curl_multi_remove_handle(multi, h);
      curl_easy_cleanup(h);
    }
    curl_multi_cleanup(multi);
    if (failed) {
      state.SkipWithError(("failed requests: " + std::to_string(failed)).c_str());
      break;
    }
    done += concurrent;
  }
  const double serverCpu = server.CpuSeconds() - serverCpu0;
  const double clientCpu = OwnCpuSeconds() - clientCpu0;
  curl_share_cleanup(share);
  curl_slist_free_all(headers);
  state.SetItemsProcessed(done);
  if (done > 0) {
    state.counters["server_cpu_us"] = serverCpu * 1e6 / static_cast<double>(done);
    state.counters["client_cpu_us"] = clientCpu * 1e6 / static_cast<double>(done);
  }
}

void BM_Dos2KeepAlive(benchmark::State& state) {
  RunDos2(state, 300, Mode{32, true, state.range(0) != 0});
}
BENCHMARK(BM_Dos2KeepAlive)->ArgName("keepSession")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(10);

void BM_Dos2NewConnection(benchmark::State& state) {
  RunDos2(state, static_cast<int>(state.range(0)), Mode{0, true, true});
}
BENCHMARK(BM_Dos2NewConnection)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Dos2FullHandshake(benchmark::State& state) {
  RunDos2(state, static_cast<int>(state.range(0)), Mode{0, false, true});
}
BENCHMARK(BM_Dos2FullHandshake)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
