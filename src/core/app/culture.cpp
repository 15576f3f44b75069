#include "core/app/culture.h"

#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>

#include "platform/code_page.h"

namespace zunar::app {
namespace {
std::atomic<int> g_currentLcid{0};
std::mutex g_listenerMutex;
std::shared_ptr<const std::function<void(const Culture*)>> g_listener;
}  // namespace

void SetCultureChangeListener(std::function<void(const Culture*)> listener) {
  auto next = listener ? std::make_shared<const std::function<void(const Culture*)>>(std::move(listener))
                       : nullptr;
  std::lock_guard lock(g_listenerMutex);
  g_listener = std::move(next);
}

const std::vector<Culture>& Cultures() {
  static const std::vector<Culture> cultures = {
      {1045, "pl-PL", "Polski", "WINDOWS-1250"},
      {1033, "en-US", "English", "WINDOWS-1252"},
      {1029, "cs-CZ", "Čeština", "WINDOWS-1250"},
  };
  return cultures;
}

const Culture* FindCulture(int lcid) {
  for (const Culture& c : Cultures()) {
    if (c.lcid == lcid) return &c;
  }
  return nullptr;
}

void SetCurrentCulture(int lcid) {
  g_currentLcid = FindCulture(lcid) ? lcid : 0;
  std::shared_ptr<const std::function<void(const Culture*)>> listener;
  {
    std::lock_guard lock(g_listenerMutex);
    listener = g_listener;
  }
  if (listener) (*listener)(CurrentCulture());
}

const Culture* CurrentCulture() { return FindCulture(g_currentLcid.load()); }

std::string CurrentAnsiCodePage() {
  const Culture* c = CurrentCulture();
  return c ? c->ansiCodePage : platform::kSystemAnsiCodePage;
}

std::string CurrentLang() {
  const Culture* c = CurrentCulture();
  if (!c) return "PL";
  std::string code = c->name.substr(0, 2);
  for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return code == "CS" ? "CZ" : code;
}

}  // namespace zunar::app
