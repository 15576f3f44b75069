#include "core/views/color_roles.h"

#include <memory>
#include <mutex>

namespace zunar::views {
namespace {
std::mutex g_mutex;
std::shared_ptr<const std::function<ColorRoles()>> g_provider;
}  // namespace

void SetColorRolesProvider(std::function<ColorRoles()> provider) {
  auto next = provider ? std::make_shared<const std::function<ColorRoles()>>(std::move(provider))
                       : nullptr;
  std::lock_guard lock(g_mutex);
  g_provider = std::move(next);
}

ColorRoles CurrentColorRoles() {
  std::shared_ptr<const std::function<ColorRoles()>> provider;
  {
    std::lock_guard lock(g_mutex);
    provider = g_provider;
  }
  return provider ? (*provider)() : ColorRoles{};
}

}  // namespace zunar::views
