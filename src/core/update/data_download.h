// The download phase of the catalogue data update: the manifest "/UPL", every listed file on a
// worker thread of its own (all at once), each checked by MD5 and unpacked when it is gzip, and
// the completed manifest written as "done.txt" only when every file has arrived. A failure leaves
// no "done.txt", so nothing is installed and the installed catalogue stays as it is.
//
// Runs on the main thread; the waits process events, and the completion of each file runs in a
// main-thread section, so the manifest and the counters are only changed there.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/app/update_seam.h"
#include "core/app/wire_json.h"
#include "core/connection/server_settings.h"

namespace zunar::update {

class TDataDownload {
 public:
  // `downloadFolder`: program folder + "download/", with the trailing '/'.
  explicit TDataDownload(std::string downloadFolder);
  TDataDownload(const TDataDownload&) = delete;
  TDataDownload& operator=(const TDataDownload&) = delete;

  // Fetches the manifest of language `lang` into upl_result. False (and DownloadError) when it is
  // unreachable, 404, not an object, or lacks "UPL" true or a "files" array.
  bool UPL(const connection::TServerSettings& settings, const std::string& lang);

  // Downloads every file of the fetched manifest and waits for all of them; `refresh` runs on the
  // main thread after each file and at least once a second meanwhile. Then "allmd5" := `xorstr`,
  // and "done.txt" is written when "rest" reached "suma" without an error.
  void DownloadFiles(const connection::TServerSettings& settings, const std::string& xorstr,
                     const std::function<void()>& refresh = {});

  // UPL, then DownloadFiles when it succeeded.
  void Run(const connection::TServerSettings& settings, const std::string& lang,
           const std::string& xorstr, const std::function<void()>& refresh = {});

  // For the caption: the error flag, "suma" and "rest" (with the bytes of files still arriving).
  app::DataUpdateProgress Progress() const;
  bool DownloadError() const;
  // The manifest as completed so far.
  app::Json upl_result() const;

 private:
  struct FileJob {
    std::size_t index = 0;
    std::string url;        // empty when the manifest's name was refused
    std::string localName;  // downloadFolder + name
    std::string md5;
    std::int64_t size = 0;
    std::optional<connection::THttpBasicAuth> auth;  // the customer's, on the order server's address
  };
  void DownloadOne(const FileJob& job, int timeoutMs, const std::function<void()>& refresh);
  std::int64_t BytesArriving() const;
  void WriteDoneFile();

  std::string folder_;
  mutable std::mutex mutex_;  // guards what follows (sections may run on a worker without a window loop)
  app::Json upl_result_ = app::Json::object();
  int DownloadCount_ = 0;
  bool DownloadError_ = false;
  std::vector<std::string> arriving_;  // local names still downloading
};

}  // namespace zunar::update
