#include "platform/async_call.h"

#include "platform/debug_sink.h"

namespace zunar::platform::detail {

void WriteCallMarker(const std::string& text) { EmitDebugMessage(text); }

}  // namespace zunar::platform::detail
