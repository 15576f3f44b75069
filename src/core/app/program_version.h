// The version a program carries, "a.b.c.d". It comes from the build; a program may compile
// program_version.cpp again with ZUNAR_PROGRAM_VERSION defined to carry another one (the build's
// zunar2-next, one version above, which tests publish as a real newer program).
#pragma once

namespace zunar::app {

const char* OwnVersionText();

}  // namespace zunar::app
