// The user-interface languages the message catalogue offers, and the one selected for this run.
//
// A culture is named by its Windows locale id (the "langID" of the configuration file); "no culture
// selected" means the default, Polish, with the system ANSI code page (Windows-1250). The culture's
// code page describes the interface language only: catalogue text keeps its own (value_routines.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zunar::app {

struct Culture {
  int lcid;                  // Windows locale id, stored as "langID"
  std::string name;          // locale name, e.g. "pl-PL"
  std::string displayName;   // the language's own name, shown in the language window
  std::string ansiCodePage;  // iconv name of the culture's single-byte code page
};

// Every culture of the message catalogue, Polish first.
const std::vector<Culture>& Cultures();

// The culture with this locale id, or nullptr.
const Culture* FindCulture(int lcid);

// Selects the culture for this run; an unknown id or 0 returns to the default (Polish, none selected).
void SetCurrentCulture(int lcid);

// Called after every SetCurrentCulture with the culture now selected (nullptr = Polish); the client
// uses it to load the matching message catalogue. An empty function removes the listener.
void SetCultureChangeListener(std::function<void(const Culture*)> listener);

// The selected culture, or nullptr when none is selected (the default language).
const Culture* CurrentCulture();

// iconv name of the interface language's code page: the selected culture's, else the system's.
std::string CurrentAnsiCodePage();

// Two-letter language code sent to the server and TecDoc: "PL" when none is selected, otherwise the
// first two letters of the locale name upper-cased, with "CS" reported as "CZ".
std::string CurrentLang();

}  // namespace zunar::app
