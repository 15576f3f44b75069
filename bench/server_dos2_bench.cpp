// Throughput of the order server's "/DOS2/" (prices and stock of a product) under a few hundred
// concurrent requests over HTTPS on loopback.
//
// The first run makes a world of 2000 products in a temporary folder and starts `zunar-server
// serve --port 0` from the build's bin folder; it is stopped when the program ends. Each iteration
// sends `range(0)` requests at once through libcurl's multi interface, every request on a new TLS
// connection the way the client makes its calls, verifying the world's certificate; a second
// benchmark sends them over a few kept-alive connections. An iteration
// with a failed request (transport error, status other than 200, answer without the product)
// stops the benchmark with an error.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
};

BenchServer& Server() {
  static BenchServer server;
  return server;
}

size_t Collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// `concurrent` requests at once; `connections` > 0 lets them share that many kept-alive
// connections, 0 gives each its own new connection (as the client does).
void RunDos2(benchmark::State& state, int concurrent, long connections) {
  BenchServer& server = Server();
  std::string url = server.base + "/DOS2/";
  std::string ca = server.world + "/tls/ca.pem";
  std::vector<std::string> bodies(static_cast<size_t>(concurrent)), answers(static_cast<size_t>(concurrent));
  for (int i = 0; i < concurrent; ++i) {
    char uni[8];
    std::snprintf(uni, sizeof uni, "%06d", 1 + i % 2000);
    bodies[static_cast<size_t>(i)] = std::string("{\"dane\":{\"klient\":\"100001\",\"pass\":\"DEMO\",\"langid\":\"PL\","
                                                 "\"sessionId\":\"\",\"uni\":\"") + uni + "\"}}\r\n";
  }
  struct curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  int64_t done = 0;
  for (auto _ : state) {
    CURLM* multi = curl_multi_init();
    if (connections > 0) curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, connections);
    std::vector<CURL*> handles;
    for (int i = 0; i < concurrent; ++i) {
      CURL* h = curl_easy_init();
      auto& answer = answers[static_cast<size_t>(i)];
      answer.clear();
      curl_easy_setopt(h, CURLOPT_URL, url.c_str());
      curl_easy_setopt(h, CURLOPT_CAINFO, ca.c_str());
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, bodies[static_cast<size_t>(i)].c_str());
      curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
      curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
      curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
      curl_easy_setopt(h, CURLOPT_TIMEOUT, 60L);
      curl_easy_setopt(h, CURLOPT_FORBID_REUSE, connections > 0 ? 0L : 1L);
      curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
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
    for (const auto& a : answers)
      if (a.find("\"id\":\"") == std::string::npos) ++failed;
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
  curl_slist_free_all(headers);
  state.SetItemsProcessed(done);
}

void BM_Dos2Concurrent(benchmark::State& state) { RunDos2(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_Dos2Concurrent)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// 300 requests over 32 kept-alive connections: the server's own cost without TLS handshakes.
void BM_Dos2KeepAlive(benchmark::State& state) { RunDos2(state, 300, static_cast<long>(state.range(0))); }
BENCHMARK(BM_Dos2KeepAlive)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
