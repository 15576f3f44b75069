/*
 * Turns a downloaded "name.gz" into "name" beside it through zlib's gz* reader. DeGzip derives the
 * target with GunzipTargetName, which relies on IsGzipName looking only at the last path element.
 * It then checks the two-byte gzip signature itself and streams blocks into "target.unpacking".
 * That file is renamed over the target only after zlib reports no error.
 */
#include "core/update/gzip_unpack.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace zunar::update {

namespace {
constexpr unsigned kBlockSize = 1025000;
}

bool IsGzipName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  // Example: "/a/b.gz" has its name at 3 and size 7 > 6, so it is true; a name that is only ".gz"
  // is refused.
  return path.size() > name + 3 && path.ends_with(".gz");
}

std::string GunzipTargetName(const std::string& gzipfile) {
  return IsGzipName(gzipfile) ? gzipfile.substr(0, gzipfile.size() - 3) : gzipfile;
}

int DeGzip(const std::string& gzipfile, const std::function<void()>& afterBlock) {
  const std::string target = GunzipTargetName(gzipfile);
  if (target == gzipfile || target.empty() || target.back() == '/') return 1;
  // zlib copies a file without the gzip signature through unchanged; that is not an archive.
  {
    std::FILE* probe = std::fopen(gzipfile.c_str(), "rb");
    if (!probe) return 1;
    unsigned char magic[2] = {0, 0};
    const std::size_t got = std::fread(magic, 1, 2, probe);
    std::fclose(probe);
    if (got != 2 || magic[0] != 0x1f || magic[1] != 0x8b) return 1;
  }
  gzFile in = gzopen(gzipfile.c_str(), "rb");
  if (!in) return 1;
  // gzclose runs on every return below, the early failures included.
  std::unique_ptr<gzFile_s, int (*)(gzFile)> closeIn(in, &gzclose);
  gzbuffer(in, 256 * 1024);
  std::vector<char> buffer(kBlockSize);
  int n = gzread(in, buffer.data(), kBlockSize);
  if (n < 0) return 1;

  const std::string partial = target + ".unpacking";
  std::FILE* out = std::fopen(partial.c_str(), "wb");
  if (!out) return 1;
  bool ok = true;
  while (n > 0) {
    if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n)) {
      ok = false;
      break;
    }
    if (afterBlock) afterBlock();
    n = gzread(in, buffer.data(), kBlockSize);
  }
  if (n < 0) ok = false;
  // A stream that stops before its end reads as a short end without error; gzerror tells.
  int zerr = Z_OK;
  gzerror(in, &zerr);
  if (zerr != Z_OK && zerr != Z_STREAM_END) ok = false;
  if (std::fclose(out) != 0) ok = false;
  std::error_code ec;
  if (ok) std::filesystem::rename(partial, target, ec);
  if (!ok || ec) {
    // Any failure deletes the partial output, so an existing target stays as it was.
    std::filesystem::remove(partial, ec);
    return 1;
  }
  return 0;
}

}  // namespace zunar::update
