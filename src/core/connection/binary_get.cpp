#include "core/connection/binary_get.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/connection/http_client.h"
#include "core/connection/status_rules.h"

namespace zunar::connection {
namespace {

// A new file beside `target` that no one else uses; nullptr when it cannot be made.
std::FILE* CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = target + ".part" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      std::FILE* file = ::fdopen(fd, "wb");
      if (!file) ::close(fd), ::unlink(tempPath.c_str());
      return file;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

TBinaryGetResult BinaryGet(const std::string& url, const std::string& outputPath, int timeoutMs,
                           const std::optional<THttpBasicAuth>& auth, bool successOnly, const TBodyCheck& check) {
  TBinaryGetResult result;
  std::string tempPath;
  std::FILE* out = CreateTemporaryBeside(outputPath, tempPath);
  if (!out) {
    result.status = kTransportFailureStatus;
    result.transportError = outputPath + ": cannot create a file: " + std::strerror(errno);
    return result;
  }
  THttpRequest request;
  request.method = HttpMethod::Get;
  request.url = url;
  request.timeoutMs = timeoutMs;
  request.basicAuth = auth;
  THttpResponse response;
  {
    THttpClient client;
    response = client.PerformToFile(request, out);
  }
  const bool written = std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0;
  const bool closed = std::fclose(out) == 0;
  result.status = response.status;
  result.transportError = std::move(response.transportError);
  const bool refused = successOnly && (result.status < 200 || result.status > 299);
  if (IsFailureStatus(result.status) || refused) {
    ::unlink(tempPath.c_str());
    return result;
  }
  if (written && closed && check && !check(tempPath)) {
    result.bodyRefused = true;
    ::unlink(tempPath.c_str());
    return result;
  }
  if (!written || !closed || ::rename(tempPath.c_str(), outputPath.c_str()) != 0) {
    result.transportError = outputPath + ": cannot write the file: " + std::strerror(errno);
    ::unlink(tempPath.c_str());
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace zunar::connection
