// libFuzzer target: the catalogue update manifest ("/UPL") as the download reads it. The answer is
// decoded and parsed as every answer is, taken as a manifest, and each file's name is turned into
// the server path it is asked at and the local name it is saved as. Besides never crashing, the
// names must keep their promise: the server path never climbs with "..", and the local name is a
// plain file name that stays in the download folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection/answer_decoding.h"
#include "core/connection/lenient_json.h"
#include "core/update/update_manifest.h"

namespace {

bool HasControl(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

void CheckNames(const std::string& file) {
  using namespace zunar::update;
  const std::optional<std::string> serverName = ServerFileName(file);
  if (!serverName) return;
  if (serverName->empty() || HasControl(*serverName)) std::abort();
  std::size_t start = 0;
  while (start <= serverName->size()) {
    std::size_t end = serverName->find_first_of("/\\", start);
    if (end == std::string::npos) end = serverName->size();
    if (serverName->compare(start, end - start, "..") == 0 && end - start == 2) std::abort();
    start = end + 1;
  }
  const std::optional<std::string> localName = DownloadFileName(*serverName);
  if (!localName) return;
  if (!IsPlainFileName(*localName) || localName->find_first_of("/\\:") != std::string::npos ||
      *localName == "." || *localName == ".." || HasControl(*localName))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zunar;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const app::Json answer = connection::ParseAnswer(connection::DecodeAnswerText(body));
  app::Json manifest;
  std::vector<std::string> lines;
  if (update::TakeManifest(answer, manifest, lines)) {
    // As the download walks it: every entry is an object by now.
    (void)connection::JsonInt(manifest, "suma");
    for (const app::Json& file : manifest["files"]) {
      if (!file.is_object()) std::abort();
      (void)connection::JsonText(file, "md5");
      (void)connection::JsonInt(file, "size");
      CheckNames(connection::JsonText(file, "file"));
    }
  }
  // The names on their own, straight from the input's text.
  const std::string raw(body);
  CheckNames(raw);
  (void)update::DownloadFileName(raw);
  (void)update::ManifestSuffix(raw.substr(0, 2));
  if (size >= 8) {
    std::int64_t seconds = 0;
    for (int i = 0; i < 8; ++i) seconds = (seconds << 8) | data[i];
    (void)update::StampDate(seconds);
  }
  return 0;
}
