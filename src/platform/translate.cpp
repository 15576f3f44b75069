#include "platform/translate.h"

#include <memory>
#include <mutex>

namespace zunar::platform {
namespace {
std::mutex g_mutex;
std::shared_ptr<const Translator> g_translator;

std::shared_ptr<const Translator> CurrentTranslator() {
  std::lock_guard lock(g_mutex);
  return g_translator;
}
}  // namespace

void SetTranslator(Translator translator) {
  auto next = translator ? std::make_shared<const Translator>(std::move(translator)) : nullptr;
  std::lock_guard lock(g_mutex);
  g_translator = std::move(next);
}

std::string translate(const char* context, const char* sourceText) {
  if (!sourceText) return {};
  if (auto translator = CurrentTranslator()) {
    std::string text = (*translator)(context ? context : "", sourceText);
    if (!text.empty()) return text;
  }
  return sourceText;
}

}  // namespace zunar::platform
