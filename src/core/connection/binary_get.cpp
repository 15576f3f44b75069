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
    result.fileError = errno ? errno : EIO;
    result.status = kTransportFailureStatus;
    result.transportError = outputPath + ": cannot create a file: " + std::strerror(result.fileError);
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
  const int flushError = written ? 0 : (errno ? errno : EIO);
  const bool closed = std::fclose(out) == 0;
  const int closeError = closed ? 0 : (errno ? errno : EIO);
  result.status = response.status;
  result.transportError = std::move(response.transportError);
  // The disk is at fault, not the server: a write that ended the exchange, or (for an answer that
  // was to be kept) the last bytes that did not reach the file. The first error is the cause.
  const auto notWritten = [&](int error) {
    result.fileError = error;
    result.transportError = outputPath + ": cannot write the file: " + std::strerror(error);
    ::unlink(tempPath.c_str());
    return result;
  };
  if (response.fileError) return notWritten(response.fileError);
  const bool refused = successOnly && (result.status < 200 || result.status > 299);
  if (IsFailureStatus(result.status) || refused) {
    ::unlink(tempPath.c_str());
    return result;
  }
  if (flushError || closeError) return notWritten(flushError ? flushError : closeError);
  if (check && !check(tempPath)) {
    result.bodyRefused = true;
    ::unlink(tempPath.c_str());
    return result;
  }
  if (::rename(tempPath.c_str(), outputPath.c_str()) != 0) return notWritten(errno ? errno : EIO);
  result.ok = true;
  return result;
}

}  // namespace zunar::connection
