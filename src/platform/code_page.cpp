#include "platform/code_page.h"

#include <iconv.h>

#include <cctype>
#include <cerrno>

namespace zunar::platform {
namespace {

// Length of the UTF-8 sequence starting with `lead`, 1 for a byte that cannot start one.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  return 1;
}

bool IsUtf8(const char* code) {
  std::string name(code);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == "UTF-8" || name == "UTF8";
}

}  // namespace

std::string ConvertCodePage(std::string_view text, const char* fromCode, const char* toCode,
                            char replacement) {
  iconv_t cd = iconv_open(toCode, fromCode);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);

  const bool fromUtf8 = IsUtf8(fromCode);
  std::string out;
  out.reserve(text.size() * 2);
  char buffer[1024];
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();

  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (rc != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ (not representable or invalid) or EINVAL (cut short): replace one source character.
    std::size_t skip = fromUtf8 ? Utf8SequenceLength(static_cast<unsigned char>(*in)) : 1;
    if (skip > inLeft) skip = inLeft;
    in += skip;
    inLeft -= skip;
    out.push_back(replacement);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state.
  char* outPtr = buffer;
  std::size_t outLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
  iconv_close(cd);
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  return ConvertCodePage(utf8, "UTF-8", kSystemAnsiCodePage);
}

std::string AnsiToUtf8(std::string_view ansi) {
  return ConvertCodePage(ansi, kSystemAnsiCodePage, "UTF-8");
}

}  // namespace zunar::platform
