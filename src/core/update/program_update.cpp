#include "core/update/program_update.h"

#include <filesystem>
#include <fstream>

#include "core/connection/binary_get.h"
#include "core/update/file_md5.h"
#include "platform/single_instance_lock.h"

namespace zunar::update {

namespace fs = std::filesystem;

bool DownloadProgramArchive(const std::string& url, const std::string& zipPath,
                            const std::string& rem_md5, int timeoutMs) {
  std::error_code ec;
  fs::remove(zipPath, ec);
  connection::BinaryGet(url, zipPath, timeoutMs);
  if (!fs::exists(zipPath, ec)) return false;
  if (!Md5Matches(FileMd5Hex(zipPath), rem_md5)) {
    fs::remove(zipPath, ec);
    return false;
  }
  return true;
}

void WaitForProgramEnd(const std::string& pidPath, int roundMs, const std::function<void(int)>& wait,
                       const std::function<void()>& stillWaiting) {
  std::error_code ec;
  if (!fs::exists(pidPath, ec)) return;
  for (;;) {
    if (wait) wait(roundMs);
    // Deleting an open file succeeds here, so the lock, not the deletion, tells a running program.
    if (!platform::IsLockHeld(pidPath)) {
      fs::remove(pidPath, ec);
      if (!fs::exists(pidPath, ec)) return;
    }
    if (stillWaiting) stillWaiting();
  }
}

}  // namespace zunar::update

namespace zunar::update {

namespace {
std::string RefusedFile(const std::string& programFolder) { return programFolder + "update.refused"; }
}  // namespace

void RememberRefusedArchive(const std::string& programFolder, const std::string& md5) {
  std::ofstream out(RefusedFile(programFolder), std::ios::binary | std::ios::trunc);
  out << md5 << "\n";
}

bool WasArchiveRefused(const std::string& programFolder, const std::string& rem_md5) {
  std::ifstream in(RefusedFile(programFolder), std::ios::binary);
  std::string md5;
  return in && std::getline(in, md5) && Md5Matches(md5, rem_md5);
}

}  // namespace zunar::update
