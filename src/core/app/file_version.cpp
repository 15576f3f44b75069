#include "core/app/file_version.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "build_info.h"
#include "core/app/program_version.h"
#include "platform/process.h"

namespace zunar::app {
namespace {

struct FourPartVersion {
  int major, minor, release, build;
};

// The marker before the version text our programs embed (program_version.cpp).
#define ZUNAR_VERSION_MARKER "ZUNAR-FILE-VERSION:"

// "%d" takes the next of the four parts, "%%" is a percent sign; everything else is copied.
std::string Format(const std::string& fmt, const FourPartVersion& v) {
  const int parts[4] = {v.major, v.minor, v.release, v.build};
  std::string out;
  int next = 0;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] == '%' && i + 1 < fmt.size()) {
      if (fmt[i + 1] == 'd') {
        out += next < 4 ? std::to_string(parts[next++]) : std::string("0");
        ++i;
        continue;
      }
      if (fmt[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += fmt[i];
  }
  return out;
}

// Parses "a.b.c.d" (each 0..65535) at `pos`.
std::optional<FourPartVersion> ParseFourParts(const std::string& text, std::size_t pos) {
  int parts[4] = {0, 0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    if (k > 0) {
      if (pos >= text.size() || text[pos] != '.') return std::nullopt;
      ++pos;
    }
    std::size_t start = pos;
    long value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 5) {
      value = value * 10 + (text[pos] - '0');
      ++pos;
    }
    if (pos == start || value > 65535) return std::nullopt;
    parts[k] = static_cast<int>(value);
  }
  return FourPartVersion{parts[0], parts[1], parts[2], parts[3]};
}

FourPartVersion OwnVersion() {
  static const FourPartVersion own = ParseFourParts(OwnVersionText(), 0).value_or(
      FourPartVersion{build::kVersionMajor, build::kVersionMinor, build::kVersionRelease,
                      build::kVersionBuild});
  return own;
}

bool IsRunningExecutable(const std::string& fileName) {
  std::error_code ec;
  const std::string exe = platform::ExecutablePath();
  return !exe.empty() && std::filesystem::equivalent(fileName, exe, ec) && !ec;
}

}  // namespace

std::string Sto_GetFmtFileVersion(const std::string& FileName, const std::string& Fmt) {
  if (FileName.empty() || IsRunningExecutable(FileName)) return Format(Fmt, OwnVersion());
  std::ifstream in(FileName, std::ios::binary);
  if (!in) return {};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string marker = ZUNAR_VERSION_MARKER;
  for (std::size_t at = bytes.find(marker); at != std::string::npos;
       at = bytes.find(marker, at + 1)) {
    if (auto v = ParseFourParts(bytes, at + marker.size())) return Format(Fmt, *v);
  }
  return {};
}

}  // namespace zunar::app
