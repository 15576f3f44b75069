#include "core/connection/lenient_json.h"

#include <cctype>

#include "core/app/relaxed_json.h"

namespace zunar::connection {
namespace {

const Json* Member(const Json& object, std::string_view member) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(member);
  return it == object.end() ? nullptr : &*it;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string JsonText(const Json& object, std::string_view member) {
  const Json* value = Member(object, member);
  if (!value) return {};
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number()) return value->dump();
  return {};
}

std::int64_t JsonInt(const Json& object, std::string_view member) {
  const Json* value = Member(object, member);
  return value ? app::JsonInteger(*value) : 0;
}

bool JsonBool(const Json& object, std::string_view member) {
  const Json* value = Member(object, member);
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number_float()) return value->get<double>() != 0.0;
  if (value->is_number()) return JsonInt(object, member) != 0;
  if (value->is_string()) {
    const std::string text = Lower(Trim(value->get_ref<const std::string&>()));
    return text == "t" || text == "true" || text == "1";
  }
  return false;
}

bool OperationSucceeded(const Json& answer, std::string_view flag) {
  const Json* value = Member(answer, flag);
  return value && value->is_boolean() && value->get<bool>();
}

}  // namespace zunar::connection
