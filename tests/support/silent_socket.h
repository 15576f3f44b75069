// A TCP port on loopback that accepts connections into its queue and never says a word: a peer
// that stalls after the connection is made.
#pragma once

namespace zunar::testing {

class SilentSocket {
 public:
  SilentSocket();
  ~SilentSocket();
  SilentSocket(const SilentSocket&) = delete;
  SilentSocket& operator=(const SilentSocket&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace zunar::testing
