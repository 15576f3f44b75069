#include "core/app/write_failure.h"

#include <cerrno>
#include <cstring>

#include "platform/translate.h"

namespace zunar::app {

bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

std::string WriteFailureText(int error) {
  if (IsDiskFull(error)) return platform::translate("WriteFailure", "brak miejsca na dysku");
  if (error == EROFS) return platform::translate("WriteFailure", "dysk jest tylko do odczytu");
  if (error == EACCES || error == EPERM) return platform::translate("WriteFailure", "brak uprawnień do zapisu");
  if (error == 0) return platform::translate("WriteFailure", "błąd zapisu");
  return platform::translate("WriteFailure", "błąd zapisu") + " (" + std::strerror(error) + ")";
}

std::string WriteFailureText(const std::error_code& error) {
  return WriteFailureText(error.category() == std::generic_category() || error.category() == std::system_category()
                              ? error.value()
                              : 0);
}

}  // namespace zunar::app
