// libFuzzer target: the configuration file reader on arbitrary bytes. Loading never fails (a
// broken file is an empty configuration); the lenient readers never throw; what was loaded is
// written back and must load again to the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/app/config.h"
#include "scratch_folder.h"

namespace {

std::string ScratchFile(const char* what) {
  static const zunar::fuzzing::ScratchFolder folder("config");
  return (folder.Path() / (std::string(what) + ".cfg")).string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zunar::app::TConfig;
  const std::string in = ScratchFile("in");
  {
    std::ofstream out(in, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  TConfig config(in);
  for (const char* key : {"dbfd_adr", "dbfd_port", "dbfd_cl", "dbfd_pp", "langID", "elfvpath", ""}) {
    (void)config.GetString(key);
    (void)config.GetInt(key);
    (void)config.GetBool(key);
    (void)config.Has(key);
  }
  // Written back and read again, the settings are the same.
  const std::string copy = ScratchFile("copy");
  TConfig written(copy);
  written.Params() = config.Params();
  if (written.WriteConfig()) {
    TConfig reread(copy);
    if (reread.Params() != config.Params()) std::abort();
  }
  return 0;
}
