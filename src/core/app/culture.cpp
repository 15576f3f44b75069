#include "core/app/culture.h"

#include <atomic>
#include <cctype>

namespace zunar::app {
namespace {
// The system ANSI code page of the installations this client is made for.
constexpr const char* kSystemAnsiCodePage = "WINDOWS-1250";
std::atomic<int> g_currentLcid{0};
}  // namespace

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

void SetCurrentCulture(int lcid) { g_currentLcid = FindCulture(lcid) ? lcid : 0; }

const Culture* CurrentCulture() { return FindCulture(g_currentLcid.load()); }

std::string CurrentAnsiCodePage() {
  const Culture* c = CurrentCulture();
  return c ? c->ansiCodePage : kSystemAnsiCodePage;
}

std::string CurrentLang() {
  const Culture* c = CurrentCulture();
  if (!c) return "PL";
  std::string code = c->name.substr(0, 2);
  for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return code == "CS" ? "CZ" : code;
}

}  // namespace zunar::app
