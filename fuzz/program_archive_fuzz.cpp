// libFuzzer target: unpacking the program archive ("update.zip") on arbitrary bytes. The bytes are
// saved as the archive in a scratch folder and unpacked into an empty folder beside it. Besides
// never crashing, the unpacking must keep its promise: nothing appears outside the target folder,
// no link is made, and an archive that is not unpacked whole leaves no file behind. The entry-name
// check is also fed the input's text directly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "core/update/program_archive.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const zunar::fuzzing::ScratchFolder folder("archive");
  return folder.Path();
}

void CheckEntryPath(const std::string& name) {
  const std::string path = zunar::update::SafeEntryPath(name);
  if (path.empty()) return;
  if (path.front() == '/' || path.find('\\') != std::string::npos || (path.size() >= 2 && path[1] == ':'))
    std::abort();
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view part(path.data() + start, end - start);
    if (part == "..") std::abort();
    for (unsigned char c : part)
      if (c < 0x20) std::abort();
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zunar::update;
  CheckEntryPath(std::string(reinterpret_cast<const char*>(data), size));

  const fs::path zip = Folder() / "update.zip";
  const fs::path out = Folder() / "program";
  std::error_code ec;
  fs::remove_all(out, ec);
  fs::create_directories(out / "sub", ec);
  {
    std::ofstream file(zip, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const TUnpackOutcome outcome = UnpackProgramArchive(zip.string(), out.string());

  // Only the archive and the target folder are in the scratch folder.
  for (const fs::directory_entry& e : fs::directory_iterator(Folder(), ec)) {
    if (e.path() != zip && e.path() != out) std::abort();
  }
  int files = 0;
  for (auto it = fs::recursive_directory_iterator(out, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_symlink(ec)) std::abort();
    if (it->is_regular_file(ec)) ++files;
  }
  if (outcome.result != UnpackResult::Done && files != 0) std::abort();
  if (outcome.result == UnpackResult::Done && files > outcome.files) std::abort();
  fs::remove_all(out, ec);
  return 0;
}
