#include "server/http/http_front.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace zunar::server {

// httplib streams a provided body only while it believes its own listening socket is open; this
// listener never opens one, so it is given a harmless descriptor to look at.
RoutingServer::RoutingServer() { svr_sock_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

RoutingServer::~RoutingServer() {
  socket_t fd = svr_sock_.exchange(INVALID_SOCKET);
  if (fd != INVALID_SOCKET) ::close(fd);
}

bool RoutingServer::ServeOneRequest(httplib::Stream& stream) {
  bool closed = false;
  bool ok = process_request(stream, false, closed, [](httplib::Request&) {});
  return ok && !closed;
}

namespace {

using Clock = std::chrono::steady_clock;

struct Conn {
  int fd = -1;
  SSL* ssl = nullptr;
  std::string ip;
  int port = 0;
  std::string localIp;      // filled on first use
  int localPort = -1;
  std::string in;          // bytes received and not yet handed to httplib
  std::size_t pos = 0;     // how much of `in` httplib has taken
  bool handshaken = false;
  bool busy = false;       // a worker owns it
  bool closeAfter = false; // set by the worker
  std::size_t sizeAtDispatch = 0;
  Clock::time_point deadline;
  Clock::time_point since;   // accepted, or handed back after its last answer
};

// kLengthRequired/kUnknownCoding: a body sent with a transfer coding is refused at once by the
// event thread; a worker would otherwise wait for a body that may never come.
enum class HeadState { kIncomplete, kComplete, kTooLarge, kLengthRequired, kUnknownCoding };

bool IEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Whether the request starting at `c.pos` has fully arrived. A request that must be answered
// before its body comes (a body too large, unparsable length) counts as complete: the worker
// answers it without reading the body. A body with a transfer coding is never taken. "Expect: 100-continue" is answered here so that no worker waits for the body.
HeadState CheckRequest(Conn& c, const FrontLimits& limits, bool* wantsContinue) {
  *wantsContinue = false;
  std::size_t end = c.in.find("\r\n\r\n", c.pos);
  if (end == std::string::npos)
    return c.in.size() - c.pos > limits.maxHeadBytes ? HeadState::kTooLarge : HeadState::kIncomplete;
  if (end - c.pos > limits.maxHeadBytes) return HeadState::kTooLarge;
  std::size_t length = 0;
  bool expect = false;
  std::size_t line = c.in.find("\r\n", c.pos) + 2;
  while (line < end + 2) {
    std::size_t eol = c.in.find("\r\n", line);
    std::string_view header(c.in.data() + line, eol - line);
    std::size_t colon = header.find(':');
    if (colon != std::string_view::npos) {
      std::string_view name = TrimView(header.substr(0, colon));
      std::string_view value = TrimView(header.substr(colon + 1));
      if (IEquals(name, "transfer-encoding")) {
        // Only "chunked" is a coding the client could drop by sending a length instead.
        const bool chunkedOnly = IEquals(value, "chunked");
        return chunkedOnly ? HeadState::kLengthRequired : HeadState::kUnknownCoding;
      }
      if (IEquals(name, "content-length")) {
        if (value.empty() || value.size() > 12 || !std::all_of(value.begin(), value.end(), ::isdigit))
          return HeadState::kComplete;
        length = std::stoull(std::string(value));
        if (length > limits.maxBodyBytes) return HeadState::kComplete;
      }
      if (IEquals(name, "expect") && IEquals(value, "100-continue")) {
        expect = true;
        c.in[line] = 'X';  // answered here; httplib must not answer it again
      }
    }
    line = eol + 2;
  }
  if (c.in.size() - (end + 4) >= length) return HeadState::kComplete;
  *wantsContinue = expect;
  return HeadState::kIncomplete;
}

// A request's bytes for httplib: first what the event thread collected, then the socket, waited
// for with poll up to the request's deadline.
class FrontStream : public httplib::Stream {
 public:
  FrontStream(Conn& c, const FrontLimits& limits)
      : c_(c),
        readDeadline_(Clock::now() + std::chrono::seconds(limits.requestSeconds)),
        writeSeconds_(limits.writeSeconds) {}

  bool MustClose() const { return mustClose_; }

  bool is_readable() const override {
    return c_.pos < c_.in.size() || (c_.ssl && SSL_pending(c_.ssl) > 0) || Wait(POLLIN, readDeadline_);
  }
  bool is_writable() const override {
    return Wait(POLLOUT, Clock::now() + std::chrono::seconds(writeSeconds_));
  }

  ssize_t read(char* ptr, size_t size) override {
    if (c_.pos < c_.in.size()) {
      std::size_t n = std::min(size, c_.in.size() - c_.pos);
      std::memcpy(ptr, c_.in.data() + c_.pos, n);
      c_.pos += n;
      return static_cast<ssize_t>(n);
    }
    for (;;) {
      short event = POLLIN;
      if (c_.ssl) {
        int r = SSL_read(c_.ssl, ptr, static_cast<int>(std::min<size_t>(size, 1 << 30)));
        if (r > 0) return r;
        int e = SSL_get_error(c_.ssl, r);
        if (e == SSL_ERROR_ZERO_RETURN) return 0;
        if (e == SSL_ERROR_WANT_WRITE) event = POLLOUT;
        else if (e != SSL_ERROR_WANT_READ) return -1;
      } else {
        ssize_t r = ::recv(c_.fd, ptr, size, 0);
        if (r >= 0) return r;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
      }
      if (!Wait(event, readDeadline_)) return -1;
    }
  }

  // httplib writes an answer's head and body separately: they are gathered and sent together
  // (one TLS record, one system call for a small answer) by Flush().
  ssize_t write(const char* ptr, size_t size) override {
    if (!statusSeen_ && size >= 12 && std::strncmp(ptr, "HTTP/1.", 7) == 0) {
      statusSeen_ = true;
      int status = std::atoi(ptr + 9);
      // After these the rest of the request may still be unread: the connection cannot go on.
      mustClose_ = status == 400 || status == 408 || status == 411 || status == 413 || status == 414 ||
                   status == 415 || status == 431;
    }
    if (pending_.size() + size <= kGather) {
      pending_.append(ptr, size);
      return static_cast<ssize_t>(size);
    }
    if (!Flush()) return -1;
    return Send(ptr, size);
  }

  // Sends what write() gathered; false when the connection failed.
  bool Flush() {
    if (pending_.empty()) return true;
    const bool ok = Send(pending_.data(), pending_.size()) == static_cast<ssize_t>(pending_.size());
    pending_.clear();
    return ok;
  }

 private:
  static constexpr std::size_t kGather = 16 * 1024;

  ssize_t Send(const char* ptr, size_t size) {
    const auto deadline = Clock::now() + std::chrono::seconds(writeSeconds_);
    std::size_t done = 0;
    while (done < size) {
      short event = POLLOUT;
      if (c_.ssl) {
        int r = SSL_write(c_.ssl, ptr + done, static_cast<int>(std::min<size_t>(size - done, 1 << 30)));
        if (r > 0) {
          done += static_cast<std::size_t>(r);
          continue;
        }
        int e = SSL_get_error(c_.ssl, r);
        if (e == SSL_ERROR_WANT_READ) event = POLLIN;
        else if (e != SSL_ERROR_WANT_WRITE) return -1;
      } else {
        ssize_t r = ::send(c_.fd, ptr + done, size - done, MSG_NOSIGNAL);
        if (r > 0) {
          done += static_cast<std::size_t>(r);
          continue;
        }
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
      }
      if (!Wait(event, deadline)) return -1;
    }
    return static_cast<ssize_t>(size);
  }

 public:
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = c_.ip;
    port = c_.port;
  }
  // Asked for every request: looked up once per connection.
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    if (c_.localPort < 0) {
      c_.localPort = 0;
      sockaddr_storage addr{};
      socklen_t len = sizeof addr;
      char host[NI_MAXHOST], serv[NI_MAXSERV];
      if (getsockname(c_.fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0 &&
          getnameinfo(reinterpret_cast<sockaddr*>(&addr), len, host, sizeof host, serv, sizeof serv,
                      NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        c_.localIp = host;
        c_.localPort = std::atoi(serv);
      }
    }
    ip = c_.localIp;
    port = c_.localPort;
  }
  socket_t socket() const override { return c_.fd; }

 private:
  bool Wait(short event, Clock::time_point deadline) const {
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{c_.fd, event, 0};
      int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
      if (r > 0) return (p.revents & (event | POLLHUP | POLLERR)) != 0;
      if (r < 0 && errno != EINTR) return false;
    }
  }

  Conn& c_;
  Clock::time_point readDeadline_;
  int writeSeconds_;
  bool statusSeen_ = false;
  bool mustClose_ = false;
  std::string pending_;
};

}  // namespace

struct HttpFront::Impl {
  RoutingServer& routes;
  FrontLimits limits;
  SSL_CTX* ctx = nullptr;
  int listenFd = -1;
  int epollFd = -1;
  int wakeFd = -1;
  std::atomic<bool> stop{false};
  std::atomic<bool> running{false};
  bool listenerPaused = false;

  std::unordered_map<int, std::unique_ptr<Conn>> conns;   // event thread only
  std::size_t buffered = 0;                               // bytes held in all `in`, event thread only
  std::map<std::string, int> perAddress;                  // event thread only

  std::mutex mutex;
  std::condition_variable jobsReady;
  std::deque<Conn*> jobs;
  std::vector<Conn*> returned;
  std::vector<std::thread> workers;

  Impl(RoutingServer& r, FrontLimits l) : routes(r), limits(l) {}

  void Watch(Conn& c, bool add) {
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP;
    ev.data.fd = c.fd;
    epoll_ctl(epollFd, add ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, c.fd, &ev);
  }

  void Close(int fd) {
    auto it = conns.find(fd);
    if (it == conns.end()) return;
    Conn& c = *it->second;
    epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
    if (c.ssl) SSL_free(c.ssl);
    ::close(fd);
    buffered -= c.in.size();
    if (--perAddress[c.ip] <= 0) perAddress.erase(c.ip);
    conns.erase(it);
  }

  // Closes the waiting connection (of `ip`, or of anyone) that has waited longest; false when every
  // one is being answered.
  bool EvictOldest(const std::string* ip) {
    Conn* oldest = nullptr;
    for (const auto& [fd, c] : conns)
      if (!c->busy && (!ip || c->ip == *ip) && (!oldest || c->since < oldest->since)) oldest = c.get();
    if (!oldest) return false;
    Close(oldest->fd);
    return true;
  }

  void Accept() {
    for (;;) {
      sockaddr_storage addr{};
      socklen_t len = sizeof addr;
      int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // Out of descriptors: stop accepting until the next sweep instead of spinning.
          epoll_ctl(epollFd, EPOLL_CTL_DEL, listenFd, nullptr);
          listenerPaused = true;
        }
        return;
      }
      char host[NI_MAXHOST] = "", serv[NI_MAXSERV] = "0";
      getnameinfo(reinterpret_cast<sockaddr*>(&addr), len, host, sizeof host, serv, sizeof serv,
                  NI_NUMERICHOST | NI_NUMERICSERV);
      std::string ip = host;
      // When full, the connection that waited longest without a request makes room: a flood of
      // idle connections cannot keep a new client out.
      if (perAddress.count(ip) && perAddress[ip] >= limits.perAddress && !EvictOldest(&ip)) {
        ::close(fd);
        continue;
      }
      if (static_cast<int>(conns.size()) >= limits.total && !EvictOldest(nullptr)) {
        ::close(fd);
        continue;
      }
      int yes = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      auto c = std::make_unique<Conn>();
      c->fd = fd;
      c->ip = ip;
      c->port = std::atoi(serv);
      c->since = Clock::now();
      c->deadline = c->since + std::chrono::seconds(limits.requestSeconds);
      if (ctx) {
        c->ssl = SSL_new(ctx);
        if (!c->ssl) {
          ::close(fd);
          continue;
        }
        SSL_set_fd(c->ssl, fd);
        SSL_set_accept_state(c->ssl);
      } else {
        c->handshaken = true;
      }
      ++perAddress[ip];
      Watch(*c, true);
      conns.emplace(fd, std::move(c));
    }
  }

  // Reads what is there; false when the connection is to be closed.
  bool Receive(Conn& c) {
    const std::size_t before = c.in.size();
    bool ok = ReceiveMore(c);
    buffered += c.in.size() - before;
    // Memory stays bounded whatever the clients send: past the budget a connection still
    // collecting a body is dropped.
    if (buffered > limits.bufferBudget && c.in.size() - c.pos > limits.maxHeadBytes) return false;
    return ok;
  }

  bool ReceiveMore(Conn& c) {
    if (!c.handshaken) {
      int r = SSL_do_handshake(c.ssl);
      if (r != 1) {
        int e = SSL_get_error(c.ssl, r);
        ERR_clear_error();
        return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE;
      }
      c.handshaken = true;
    }
    char buf[16384];
    const std::size_t cap = limits.maxHeadBytes + limits.maxBodyBytes + sizeof buf;
    for (;;) {
      if (c.in.size() - c.pos > cap) return false;
      if (c.ssl) {
        int r = SSL_read(c.ssl, buf, sizeof buf);
        if (r > 0) {
          c.in.append(buf, static_cast<std::size_t>(r));
          continue;
        }
        int e = SSL_get_error(c.ssl, r);
        ERR_clear_error();
        return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE;
      }
      ssize_t r = ::recv(c.fd, buf, sizeof buf, 0);
      if (r > 0) {
        c.in.append(buf, static_cast<std::size_t>(r));
        continue;
      }
      return r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    }
  }

  // Writes without waiting: a short answer fits the socket's buffer, and a peer that does not
  // read it loses nothing it could use.
  void SendNow(Conn& c, std::string_view bytes) {
    if (c.ssl) SSL_write(c.ssl, bytes.data(), static_cast<int>(bytes.size()));
    else ::send(c.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ERR_clear_error();  // a failure here must not be read as another connection's
  }

  void SendContinue(Conn& c) { SendNow(c, "HTTP/1.1 100 Continue\r\n\r\n"); }

  // Answers a request whose body will not be read, and closes: its body may still be coming.
  void Refuse(Conn& c, HeadState s) {
    const bool lengthRequired = s == HeadState::kLengthRequired;
    const std::string body = lengthRequired
                                 ? "{\"komunikat\":\"Zapytanie musi podać długość treści.\"}"
                                 : "{\"komunikat\":\"Nieobsługiwane kodowanie przesyłania zapytania.\"}";
    SendNow(c, std::string(lengthRequired ? "HTTP/1.1 411 Length Required\r\n" : "HTTP/1.1 501 Not Implemented\r\n") +
                   "Content-Type: application/json; charset=utf-8\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    if (c.ssl) SSL_shutdown(c.ssl);
    ERR_clear_error();
    Close(c.fd);
  }

  void OnReadable(Conn& c) {
    bool hadBytes = c.in.size() > c.pos;
    if (!Receive(c)) {
      Close(c.fd);
      return;
    }
    // An idle kept-alive connection that starts a request gets the time of a request.
    if (!hadBytes && c.in.size() > c.pos)
      c.deadline = std::max(c.deadline, Clock::now() + std::chrono::seconds(limits.requestSeconds));
    Dispatch(c);
  }

  // Hands a complete request to a worker; closes a connection whose head is too large.
  void Dispatch(Conn& c) {
    bool wantsContinue = false;
    HeadState s = CheckRequest(c, limits, &wantsContinue);
    if (wantsContinue) SendContinue(c);
    if (s == HeadState::kTooLarge) {
      Close(c.fd);
    } else if (s == HeadState::kLengthRequired || s == HeadState::kUnknownCoding) {
      Refuse(c, s);
    } else if (s == HeadState::kComplete) {
      epoll_ctl(epollFd, EPOLL_CTL_DEL, c.fd, nullptr);
      c.busy = true;
      c.sizeAtDispatch = c.in.size();
      {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(&c);
      }
      jobsReady.notify_one();
    }
  }

  void TakeReturned() {
    uint64_t n;
    while (::read(wakeFd, &n, sizeof n) > 0) {
    }
    std::vector<Conn*> back;
    {
      std::lock_guard<std::mutex> lock(mutex);
      back.swap(returned);
    }
    for (Conn* c : back) {
      c->busy = false;
      buffered += c->in.size() - c->sizeAtDispatch;  // what the worker took from the TLS layer
      if (c->closeAfter) {
        Close(c->fd);
        continue;
      }
      buffered -= c->pos;
      c->in.erase(0, c->pos);
      c->pos = 0;
      c->since = Clock::now();
      c->deadline = Clock::now() + std::chrono::seconds(c->in.empty() ? limits.idleSeconds : limits.requestSeconds);
      Watch(*c, true);
      Dispatch(*c);
    }
  }

  void Sweep() {
    const auto now = Clock::now();
    std::vector<int> late;
    for (const auto& [fd, c] : conns)
      if (!c->busy && c->deadline <= now) late.push_back(fd);
    for (int fd : late) Close(fd);
    if (listenerPaused) {
      epoll_event ev{};
      ev.events = EPOLLIN;
      ev.data.fd = listenFd;
      epoll_ctl(epollFd, EPOLL_CTL_ADD, listenFd, &ev);
      listenerPaused = false;
    }
  }

  void Work() {
    for (;;) {
      Conn* c = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex);
        jobsReady.wait(lock, [&] { return stop || !jobs.empty(); });
        if (jobs.empty()) return;
        c = jobs.front();
        jobs.pop_front();
      }
      Serve(*c);
      {
        std::lock_guard<std::mutex> lock(mutex);
        returned.push_back(c);
      }
      uint64_t one = 1;
      [[maybe_unused]] auto w = ::write(wakeFd, &one, sizeof one);
    }
  }

  // Answers the requests that have fully arrived; the event thread waits for the next.
  void Serve(Conn& c) {
    for (;;) {
      FrontStream stream(c, limits);
      bool keep = routes.ServeOneRequest(stream);
      keep = stream.Flush() && keep && !stream.MustClose() && !stop;
      if (!keep) {
        c.closeAfter = true;
        return;
      }
      // Bytes the TLS layer already decrypted are not signalled by the socket: take them now.
      char buf[16384];
      while (c.ssl && SSL_pending(c.ssl) > 0) {
        int r = SSL_read(c.ssl, buf, sizeof buf);
        if (r <= 0) break;
        c.in.append(buf, static_cast<std::size_t>(r));
      }
      bool wantsContinue = false;
      if (c.pos >= c.in.size() || CheckRequest(c, limits, &wantsContinue) != HeadState::kComplete) return;
    }
  }
};

HttpFront::HttpFront(RoutingServer& routes, FrontLimits limits, const std::string& certFile,
                     const std::string& keyFile)
    : impl_(std::make_unique<Impl>(routes, limits)) {
  if (!certFile.empty()) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx) throw std::runtime_error("cannot make a TLS context");
    // Every client is our own program on a current TLS library: TLS 1.3 only. Its suites are
    // all AEAD, and a resumed session still makes a fresh ECDHE exchange (the default refuses
    // resumption without one), so the ticket key, which lives as long as the process, cannot
    // open recorded traffic.
    SSL_CTX_set_min_proto_version(ctx, TLS1_3_VERSION);
    SSL_CTX_set_ciphersuites(ctx, "TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256:TLS_AES_128_GCM_SHA256");
    SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Clients open a connection per call: they resume their session (a ticket, so the server keeps
    // nothing) and skip the certificate exchange. One ticket per handshake is enough for that.
    SSL_CTX_set_num_tickets(ctx, 1);
    // Tickets carry the session: a server-side cache would only cost an insert per handshake and
    // a periodic sweep of the whole cache.
    SSL_CTX_set_session_cache_mode(ctx, SSL_SESS_CACHE_OFF);
    if (SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(ctx) != 1) {
      SSL_CTX_free(ctx);
      ERR_clear_error();
      throw std::runtime_error("cannot load the certificate " + certFile);
    }
    impl_->ctx = ctx;
  }
}

HttpFront::~HttpFront() {
  Stop();
  if (impl_->listenFd >= 0) ::close(impl_->listenFd);
  if (impl_->ctx) SSL_CTX_free(impl_->ctx);
}

int HttpFront::Bind(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* list = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = list; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 1024) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(list);
  if (fd < 0) return -1;
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  impl_->listenFd = fd;
  return addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                    : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
}

bool HttpFront::IsRunning() const { return impl_->running; }

void HttpFront::Stop() {
  impl_->stop = true;
  if (impl_->wakeFd >= 0) {
    uint64_t one = 1;
    [[maybe_unused]] auto w = ::write(impl_->wakeFd, &one, sizeof one);
  }
}

bool HttpFront::Run() {
  Impl& m = *impl_;
  if (m.listenFd < 0) return false;
  m.epollFd = epoll_create1(EPOLL_CLOEXEC);
  m.wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (m.epollFd < 0 || m.wakeFd < 0) return false;
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.fd = m.listenFd;
  epoll_ctl(m.epollFd, EPOLL_CTL_ADD, m.listenFd, &ev);
  ev.data.fd = m.wakeFd;
  epoll_ctl(m.epollFd, EPOLL_CTL_ADD, m.wakeFd, &ev);
  for (int i = 0; i < std::max(1, m.limits.workers); ++i) m.workers.emplace_back([&m] { m.Work(); });
  m.running = true;

  std::vector<epoll_event> events(256);
  auto nextSweep = Clock::now();
  while (!m.stop) {
    int n = epoll_wait(m.epollFd, events.data(), static_cast<int>(events.size()), 200);
    for (int i = 0; i < n; ++i) {
      int fd = events[i].data.fd;
      if (fd == m.listenFd) {
        m.Accept();
      } else if (fd == m.wakeFd) {
        m.TakeReturned();
      } else {
        auto it = m.conns.find(fd);
        if (it != m.conns.end() && !it->second->busy) m.OnReadable(*it->second);
      }
    }
    if (Clock::now() >= nextSweep) {
      m.Sweep();
      nextSweep = Clock::now() + std::chrono::milliseconds(200);
    }
  }

  {
    std::lock_guard<std::mutex> lock(m.mutex);
    m.stop = true;
  }
  m.jobsReady.notify_all();
  for (auto& t : m.workers) t.join();
  m.workers.clear();
  m.TakeReturned();
  std::vector<int> all;
  for (const auto& [fd, c] : m.conns) all.push_back(fd);
  for (int fd : all) m.Close(fd);
  ::close(m.epollFd);
  m.running = false;
  return true;
}

}  // namespace zunar::server
