#include "core/product/answer_fields.h"

namespace zunar::product {
namespace {
const Json kNull;
}

const Json& Member(const Json& object, std::string_view name) {
  if (!object.is_object()) return kNull;
  const auto it = object.find(name);
  return it == object.end() ? kNull : *it;
}

bool HasMember(const Json& object, std::string_view name) { return !Member(object, name).is_null(); }

}  // namespace zunar::product
