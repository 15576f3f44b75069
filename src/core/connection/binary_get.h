// Downloading a file (a PDF document, the update archive, an update file) with one GET.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/connection/http_client.h"

namespace zunar::connection {

struct TBinaryGetResult {
  bool ok = false;             // the file now holds the answer's body
  int status = 0;              // the HTTP status (500 for a transport failure)
  std::string transportError;  // why the exchange failed, when it did
  bool bodyRefused = false;    // the answer came whole, but its body is not what was asked for
  int fileError = 0;           // the file could not be made or written (a full disk): errno
};

// Looks at a downloaded body (the file at the path) before it takes the place of the target.
using TBodyCheck = std::function<bool(const std::string& downloaded)>;

// GETs `url` and, when the status is an answer (neither 404 nor 500), puts the body into
// `outputPath`, replacing the file. The body is written to a temporary file beside it that is
// renamed over `outputPath` only when the exchange is complete, so a refused, broken or timed-out
// download never leaves a half file, nor an empty one reported as good; an earlier file of that
// name is then left as it was.
//
// `auth` adds HTTP Basic authentication. With `successOnly` only a 2xx answer is a download (a
// refusal such as 401 or 403 leaves no file and is reported like a 404). A body that `check`
// refuses is dropped the same way, with `bodyRefused` set. A file that cannot be made or written
// whole (a full disk) sets `fileError`, whatever the answer was.
TBinaryGetResult BinaryGet(const std::string& url, const std::string& outputPath, int timeoutMs,
                           const std::optional<THttpBasicAuth>& auth = std::nullopt, bool successOnly = false,
                           const TBodyCheck& check = {});

}  // namespace zunar::connection
