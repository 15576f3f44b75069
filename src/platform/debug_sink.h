// Where debug-window messages go. The core hands each message to one registered listener; the Qt
// debug window registers one that forwards the text to the main thread (queued, so the messages of
// one thread keep their order). Without a listener messages are dropped.
#pragma once

#include <functional>
#include <string>

namespace zunar::platform {

using DebugListener = std::function<void(const std::string& message)>;

// Registers the listener (replacing any earlier one); an empty function removes it. The listener is
// called on the thread that produced the message and must be thread-safe.
void SetDebugListener(DebugListener listener);

// Hands the message to the listener, if one is registered.
void EmitDebugMessage(const std::string& message);

}  // namespace zunar::platform
