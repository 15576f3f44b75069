#include "core/connection/secret_mask.h"

namespace zunar::connection {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string MaskJsonMember(std::string_view text, std::string_view member) {
  const std::string key = "\"" + std::string(member) + "\"";
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (std::size_t key_at = text.find(key); key_at != std::string_view::npos;
       key_at = text.find(key, pos)) {
    std::size_t i = key_at + key.size();
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size() || text[i] != ':') {  // the name as a value, not as a member
      out.append(text.substr(pos, i - pos));
      pos = i;
      continue;
    }
    ++i;
    while (i < text.size() && IsBlank(text[i])) ++i;
    std::size_t end = i;
    if (end < text.size() && text[end] == '"') {
      ++end;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      end = end < text.size() ? end + 1 : text.size();
    } else {
      while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']') ++end;
    }
    out.append(text.substr(pos, key_at - pos));
    out += key + ":\"***\"";
    pos = end;
  }
  out.append(text.substr(pos));
  return out;
}

std::string MaskSecrets(std::string_view jsonText) {
  return MaskJsonMember(MaskJsonMember(jsonText, "pass"), "photo_pass");
}

}  // namespace zunar::connection
