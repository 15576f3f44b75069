#include "core/app/debug_log.h"

#include "core/app/log.h"

namespace zunar::app {

void debug(const std::string& mesg, bool tolog) {
  platform::EmitDebugMessage(mesg);
  if (tolog) toLog(mesg);
}

}  // namespace zunar::app
