#include "core/app/program_version.h"

#include "build_info.h"

#ifndef ZUNAR_PROGRAM_VERSION
#define ZUNAR_PROGRAM_VERSION ZUNAR_VERSION_TEXT
#endif

namespace zunar::app {

// Our programs carry their version as this text, so the version of another copy (the updater copy,
// a downloaded program) can be read from its file.
[[gnu::used]] const char kEmbeddedVersion[] = "ZUNAR-FILE-VERSION:" ZUNAR_PROGRAM_VERSION;

const char* OwnVersionText() { return ZUNAR_PROGRAM_VERSION; }

}  // namespace zunar::app
