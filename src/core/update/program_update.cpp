/*
 * Carries the program's self-update: the normal program downloads and checks the archive, the
 * updater copy waits for the program to end, and both read a small hand-off record.
 * DownloadSignedProgramArchive builds on DownloadProgramArchive and adds the signature check only
 * when the key file exists. WaitForProgramEnd polls the single-instance lock. RememberHandOff and
 * WasHandedOff share the file name that HandOffFile derives.
 */
#include "core/update/program_update.h"

#include <filesystem>
#include <fstream>

#include "core/app/write_failure.h"
#include "core/connection/binary_get.h"
#include "core/update/file_md5.h"
#include "core/update/update_signature.h"
#include "platform/single_instance_lock.h"
#include "platform/translate.h"

namespace zunar::update {

namespace fs = std::filesystem;

bool DownloadProgramArchive(const std::string& url, const std::string& zipPath,
                            const std::string& rem_md5, int timeoutMs, std::string* problem) {
  std::error_code ec;
  // A leftover archive from an earlier attempt would otherwise pass the existence check below.
  fs::remove(zipPath, ec);
  const connection::TBinaryGetResult got = connection::BinaryGet(url, zipPath, timeoutMs);
  // `problem` is only filled in here; the result still follows from what reached the disk and from
  // its MD5.
  if (got.fileError && problem) {
    *problem = platform::translate("TDane", "Nie można zapisać nowej wersji programu: ") +
               app::WriteFailureText(got.fileError) + ".";
  }
  if (!fs::exists(zipPath, ec)) return false;
  // Md5Matches never accepts an empty `rem_md5`, so an announcement without a digest always
  // deletes the download.
  if (!Md5Matches(FileMd5Hex(zipPath), rem_md5)) {
    fs::remove(zipPath, ec);
    return false;
  }
  return true;
}

TProgramDownload DownloadSignedProgramArchive(const std::string& url, const std::string& zipPath,
                                              const TAnnouncedProgram& announced,
                                              const std::string& publicKeyPath, int timeoutMs) {
  TProgramDownload result;
  if (!DownloadProgramArchive(url, zipPath, announced.rem_md5, timeoutMs, &result.problem)) return result;
  std::error_code ec;
  if (!fs::exists(publicKeyPath, ec)) {
    // Without the key file the MD5 alone decides, and `verified` is set just as for a valid
    // signature.
    result.verified = true;
    return result;
  }
  const SignatureCheck check = VerifyArchiveSignature(publicKeyPath, zipPath, announced.remwersja, announced.rem_sig);
  if (check != SignatureCheck::Valid) {
    fs::remove(zipPath, ec);
    result.refusal = SignatureRefusalText(check);
    return result;
  }
  result.verified = true;
  return result;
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
      // Returns only once the file is really gone; if it stays, the loop keeps waiting, with no
      // limit on the rounds.
      if (!fs::exists(pidPath, ec)) return;
    }
    if (stillWaiting) stillWaiting();
  }
}

}  // namespace zunar::update

namespace zunar::update {

namespace {
// `programFolder` is concatenated as it is, so it must end with a separator.
std::string HandOffFile(const std::string& programFolder) { return programFolder + "update.refused"; }
}  // namespace

void RememberHandOff(const std::string& programFolder, const std::string& rem_md5, const std::string& remwersja) {
  const std::string path = HandOffFile(programFolder);
  // Written under another name and then renamed, so WasHandedOff reads either the old record or
  // the complete new one.
  const std::string partial = path + ".writing";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << rem_md5 << "\n" << remwersja << "\n";
    if (!out.flush()) return;
  }
  std::error_code ec;
  fs::rename(partial, path, ec);
}

bool WasHandedOff(const std::string& programFolder, const std::string& rem_md5, const std::string& remwersja) {
  std::ifstream in(HandOffFile(programFolder), std::ios::binary);
  std::string md5, version;
  if (!in || !std::getline(in, md5) || !std::getline(in, version)) return false;
  // The MD5 is compared in either case, the version exactly.
  return Md5Matches(md5, rem_md5) && version == remwersja;
}

}  // namespace zunar::update
