// Where the catalogue engine's log lines go: the program's log file ("run.log") unless a test or
// tool installs another sink.
#pragma once

#include <functional>
#include <string>

namespace zunar::catalogue {

using CatalogueLogSink = std::function<void(const std::string&)>;

// Replaces the sink; an empty function restores the log file.
void SetCatalogueLogSink(CatalogueLogSink sink);

// Writes one line.
void CatalogueLog(const std::string& message);

}  // namespace zunar::catalogue
