#include "ui/common/resources_init.h"

#include <QtGlobal>
#include <mutex>

static void InitZunarResourceFile() { Q_INIT_RESOURCE(resources); }

namespace zunar::ui {

void InitResources() {
  static std::once_flag once;
  std::call_once(once, InitZunarResourceFile);
}

}  // namespace zunar::ui
