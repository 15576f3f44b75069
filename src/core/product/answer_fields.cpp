#include "core/product/answer_fields.h"

#include <charconv>
#include <cmath>

namespace zunar::product {
namespace {
const Json kNull;
}

std::string ValueText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  return "";
}

const Json& Member(const Json& object, std::string_view name) {
  if (!object.is_object()) return kNull;
  const auto it = object.find(name);
  return it == object.end() ? kNull : *it;
}

bool HasMember(const Json& object, std::string_view name) { return !Member(object, name).is_null(); }

std::string MemberText(const Json& object, std::string_view name) { return ValueText(Member(object, name)); }

std::int64_t MemberInt(const Json& object, std::string_view name) {
  const Json& v = Member(object, name);
  if (v.is_number_integer()) return v.is_number_unsigned() ? static_cast<std::int64_t>(v.get<std::uint64_t>()) : v.get<std::int64_t>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) < 9e18 ? static_cast<std::int64_t>(d) : 0;
  }
  if (v.is_string()) {
    std::string_view s = v.get_ref<const std::string&>();
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int64_t out = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? out : 0;
  }
  return 0;
}

bool FlagTrue(const Json& object, std::string_view name) {
  const Json& v = Member(object, name);
  return v.is_boolean() && v.get<bool>();
}

}  // namespace zunar::product
