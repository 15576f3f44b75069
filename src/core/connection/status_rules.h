// What an HTTP status means to the client: 404 and 500 are failures and their bodies are not read;
// any other status (200, 302, 401, ...) is an answer whose body is parsed. A transport failure (no
// connection, name not resolved, timeout, TLS failure) counts as 500.
#pragma once

namespace zunar::connection {

inline constexpr int kNotFoundStatus = 404;
inline constexpr int kTransportFailureStatus = 500;

inline bool IsFailureStatus(int status) {
  return status == kNotFoundStatus || status == kTransportFailureStatus;
}

}  // namespace zunar::connection
