#include "core/catalogue/key_expression.h"

#include <cctype>
#include <cstring>

#include "core/catalogue/catalogue_error.h"

namespace zunar::catalogue {
namespace {

// Longest key a dBase IV character tag holds.
constexpr int kMaxKeyLength = 100;

}  // namespace

KeyExpression::KeyExpression(std::string_view text, const std::vector<DbfField>& fields) : text_(text) {
  auto fail = [&](const std::string& why) {
    throw CatalogueError("index expression \"" + std::string(text) + "\": " + why);
  };
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  while (true) {
    skipBlanks();
    if (i >= text.size()) fail("a term is missing");
    Part part;
    const char c = text[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = text.find(c, i + 1);
      if (end == std::string_view::npos) fail("an unterminated literal");
      part.literal = true;
      part.text = std::string(text.substr(i + 1, end - i - 1));
      part.width = static_cast<int>(part.text.size());
      i = end + 1;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const std::size_t start = i;
      while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
      const std::string_view name = text.substr(start, i - start);
      skipBlanks();
      if (i < text.size() && text[i] == '(') fail("functions are not supported (" + std::string(name) + ")");
      const DbfField* field = nullptr;
      for (const DbfField& f : fields) {
        if (f.name.size() == name.size() &&
            std::equal(name.begin(), name.end(), f.name.begin(), [](char a, char b) {
              return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
            })) {
          field = &f;
        }
      }
      if (!field) fail("unknown field " + std::string(name));
      if (field->type != 'C') fail("field " + field->name + " is not a character field");
      part.offset = field->offset;
      part.width = field->width;
    } else {
      fail(std::string("unexpected character '") + c + "'");
    }
    keyLength_ += part.width;
    parts_.push_back(std::move(part));
    skipBlanks();
    if (i >= text.size()) break;
    if (text[i] != '+') fail(std::string("unexpected character '") + text[i] + "'");
    ++i;
  }
  if (keyLength_ < 1 || keyLength_ > kMaxKeyLength) {
    fail("the key is " + std::to_string(keyLength_) + " bytes long (1 to 100 allowed)");
  }
}

void KeyExpression::Evaluate(const char* record, char* out) const {
  for (const Part& p : parts_) {
    if (p.literal) std::memcpy(out, p.text.data(), p.width);
    else std::memcpy(out, record + p.offset, p.width);
    out += p.width;
  }
}

std::string KeyExpression::Evaluate(std::string_view record) const {
  std::string key(keyLength_, ' ');
  for (const Part& p : parts_) {
    if (!p.literal && p.offset + p.width > record.size()) {
      throw CatalogueError("index expression \"" + text_ + "\": record too short");
    }
  }
  Evaluate(record.data(), key.data());
  return key;
}

}  // namespace zunar::catalogue
