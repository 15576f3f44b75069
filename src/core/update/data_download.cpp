/*
 * Downloads a data update in two steps. UPL fetches the manifest into upl_result_; DownloadFiles
 * then starts one thread per listed file and pumps events on the calling thread until each
 * DownloadOne has reported. The mutex guards upl_result_, DownloadError_, DownloadCount_ and
 * arriving_, which the workers, Progress and the waiting loop share. Each completion adds the
 * file's size to "rest", and when no file failed and "rest" equals "suma", done.txt is written
 * with the manifest and the key string. Run calls the two steps in order and skips the downloads
 * when the manifest fails.
 */
#include "core/update/data_download.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <thread>

#include "core/app/debug_log.h"
#include "core/connection/binary_get.h"
#include "core/connection/lenient_json.h"
#include "core/connection/server_call.h"
#include "core/update/data_install.h"
#include "core/update/file_md5.h"
#include "core/update/gzip_unpack.h"
#include "core/update/update_manifest.h"
#include "platform/async_call.h"
#include "platform/main_thread.h"

namespace zunar::update {

namespace fs = std::filesystem;

namespace {

std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

// Gives an empty text when the member is missing or is not a string.
std::string JsonText(const app::Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

using connection::JsonInt;

// "rest" counts the sizes of the files done; the manifest's total fits, so this only guards.
std::int64_t AddSize(std::int64_t rest, std::int64_t size) {
  std::int64_t sum = 0;
  // Saturates at the largest int64 instead of wrapping.
  return __builtin_add_overflow(rest, size, &sum) ? std::numeric_limits<std::int64_t>::max() : sum;
}

}  // namespace

TDataDownload::TDataDownload(std::string downloadFolder) : folder_(std::move(downloadFolder)) {
  // The trailing slash lets every path below be built as folder_ plus a name; an empty folder
  // stays empty, so names stay relative.
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

bool TDataDownload::UPL(const connection::TServerSettings& settings, const std::string& lang) {
  {
    std::lock_guard lock(mutex_);
    // Cleared first, so an error from an earlier run does not block this one.
    DownloadError_ = false;
  }
  const std::string suffix = ManifestSuffix(lang);
  app::debug(settings.Url(connection::EndpointPath(connection::Endpoint::UPL, suffix)));
  // On a worker, as every server call: a hung server must not freeze the windows.
  connection::TAnswer answer = platform::RunCall<connection::TAnswer>(
      "UPL", [&] { return connection::GetRequest(settings, connection::Endpoint::UPL, suffix); },
      connection::TAnswer{connection::kTransportFailureStatus});
  app::debug("HTTP " + std::to_string(answer.status));
  app::Json manifest;
  std::vector<std::string> lines;
  // The manifest is read only from an answer that did not fail; its log lines are written either
  // way.
  const bool ok = !answer.Failed() && TakeManifest(answer.object, manifest, lines);
  for (const std::string& line : lines) app::debug(line);
  std::lock_guard lock(mutex_);
  if (!ok) {
    DownloadError_ = true;
    return false;
  }
  // On failure the previous upl_result_ is kept, and only the error flag marks the run.
  upl_result_ = std::move(manifest);
  return true;
}

void TDataDownload::DownloadFiles(const connection::TServerSettings& settings,
                                  const std::string& xorstr, const std::function<void()>& refresh) {
  std::vector<FileJob> jobs;
  {
    std::lock_guard lock(mutex_);
    // Without a good manifest listing files, nothing is downloaded and no marker is written.
    if (DownloadError_ || !upl_result_.contains("files")) return;
    app::debug("suma" + std::to_string(JsonInt(upl_result_, "suma")));
    // Restarted at 0, so completions count only this run's files.
    upl_result_["rest"] = 0;
    std::set<std::string> taken;
    const app::Json& files = upl_result_["files"];
    for (std::size_t i = 0; i < files.size(); ++i) {
      FileJob job;
      job.index = i;
      job.md5 = JsonText(files[i], "md5");
      job.size = FileSize(files[i]);
      const auto serverName = ServerFileName(JsonText(files[i], "file"));
      const auto localName = serverName ? DownloadFileName(*serverName) : std::nullopt;
      // A refused or repeated name fails the file without a request; nothing lands elsewhere.
      if (localName && taken.insert(*localName).second) {
        job.url = settings.Url("/" + *serverName);
        job.auth = settings.BasicAuthFor(job.url);
        job.localName = folder_ + *localName;
        arriving_.push_back(job.localName);
      } else {
        // The job keeps an empty URL, so DownloadOne fails it without a request, which still
        // counts it down.
        job.localName = folder_ + (localName ? *localName : std::string("?"));
      }
      jobs.push_back(std::move(job));
    }
    // The waiting loop below ends when this count reaches zero, once per job.
    DownloadCount_ = static_cast<int>(jobs.size());
  }
  if (refresh) refresh();

  std::error_code ec;
  fs::create_directories(folder_, ec);
  // A complete download waiting (whose installation failed) is replaced, never mixed with this one.
  ForgetDownloadMarkers(folder_);
  std::vector<std::thread> workers;
  workers.reserve(jobs.size());
  for (const FileJob& job : jobs) {
    // The job is copied into its thread; refresh is captured by reference, which holds because
    // every thread is joined before returning.
    workers.emplace_back([this, job, timeout = settings.dbfd_tout, &refresh] { DownloadOne(job, timeout, refresh); });
  }
  auto lastRefresh = std::chrono::steady_clock::now();
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      // With no jobs the count is already zero and the loop ends at once.
      if (DownloadCount_ <= 0) break;
    }
    // Completions run on the main thread, so this loop keeps processing events to let them run.
    platform::Events().ProcessEvents(std::chrono::milliseconds(100));
    // Refreshes at most every 500 ms between completions.
    if (refresh && std::chrono::steady_clock::now() - lastRefresh >= std::chrono::milliseconds(500)) {
      refresh();
      lastRefresh = std::chrono::steady_clock::now();
    }
  }
  // Each worker ends right after its completion section; joining waits for no download.
  for (std::thread& worker : workers) worker.join();

  bool complete = false;
  {
    std::lock_guard lock(mutex_);
    upl_result_["allmd5"] = xorstr;
    // For files of 100 and 50 bytes with "suma" 150, "rest" reaches 150 after both completions;
    // any failed file sets the error flag and prevents the marker.
    complete = !DownloadError_ && JsonInt(upl_result_, "rest") == JsonInt(upl_result_, "suma");
  }
  if (complete) WriteDoneFile();
  if (refresh) refresh();
}

void TDataDownload::DownloadOne(const FileJob& job, int timeoutMs,
                                const std::function<void()>& refresh) {
  // Stays true for a job without a URL, so that job always reports a failure.
  bool failed = true;
  std::string updatefile = FileNameOf(job.localName);
  std::vector<std::string> lines;
  if (!job.url.empty()) {
    lines.push_back(job.url);
    const connection::TBinaryGetResult got =
        connection::BinaryGet(job.url, job.localName, timeoutMs, job.auth);
    // The file fails on a failed transfer or an MD5 that does not match the manifest.
    failed = !got.ok || !Md5Matches(FileMd5Hex(job.localName), job.md5);
    if (!failed && IsGzipName(job.localName)) {
      const int rc = DeGzip(job.localName);
      lines.push_back("Degzip : " + job.localName + " " + (rc == 0 ? " [OK]" : " [NOK]"));
      if (rc == 0) {
        std::error_code ec;
        fs::remove(job.localName, ec);
        // After a good unpack the archive is removed, and the manifest records the unpacked file's
        // name.
        updatefile = FileNameOf(GunzipTargetName(job.localName));
      } else {
        failed = true;
      }
    }
    // A file that failed is not kept: only what arrived whole waits in the folder.
    if (failed) {
      std::error_code ec;
      fs::remove(job.localName, ec);
    }
  }
  lines.push_back("DOWNLOAD : " + job.localName + (failed ? " [NOK]" : " [OK]"));
  // The completion: one at a time on the main thread.
  platform::RunInMainThreadSection([&] {
    for (const std::string& line : lines) app::debug(line);
    {
      std::lock_guard lock(mutex_);
      // The job's index selects its manifest entry, set when the jobs were built.
      app::Json& file = upl_result_["files"][job.index];
      if (file.is_object()) file["updatefile"] = updatefile;
      // The size is added for failed files too, so "rest" reaches "suma" whenever every job has
      // reported.
      upl_result_["rest"] = AddSize(JsonInt(upl_result_, "rest"), job.size);
      if (failed) DownloadError_ = true;
      std::erase(arriving_, job.localName);
      // Each job decrements the count once, and the waiting loop ends when it reaches zero.
      --DownloadCount_;
    }
    if (refresh) refresh();
  });
}

void TDataDownload::Run(const connection::TServerSettings& settings, const std::string& lang,
                        const std::string& xorstr, const std::function<void()>& refresh) {
  if (UPL(settings, lang)) DownloadFiles(settings, xorstr, refresh);
}

std::int64_t TDataDownload::BytesArriving() const {
  // A download is written to a temporary file beside its name until it is complete.
  std::int64_t bytes = 0;
  std::error_code ec;
  // A folder that cannot be read yields no entries and 0 bytes.
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string path = folder_ + entry.path().filename().string();
    for (const std::string& name : arriving_) {
      // For "data/x.dbf" a file such as "data/x.dbf.partABC" is counted, because only its first
      // name.size() + 5 characters are compared.
      if (path.size() > name.size() && path.compare(0, name.size() + 5, name + ".part") == 0) {
        std::error_code sizeError;
        const auto size = entry.file_size(sizeError);
        if (!sizeError) bytes += static_cast<std::int64_t>(size);
      }
    }
  }
  return bytes;
}

app::DataUpdateProgress TDataDownload::Progress() const {
  std::lock_guard lock(mutex_);
  app::DataUpdateProgress p;
  p.downloadFailed = DownloadError_;
  p.suma = JsonInt(upl_result_, "suma");
  p.rest = JsonInt(upl_result_, "rest");
  // The partial bytes are added only while files are arriving, and the sum is capped at "suma" so
  // the shown progress never passes the total.
  if (!arriving_.empty()) p.rest = std::min(p.suma, AddSize(p.rest, BytesArriving()));
  return p;
}

bool TDataDownload::DownloadError() const {
  std::lock_guard lock(mutex_);
  return DownloadError_;
}

app::Json TDataDownload::upl_result() const {
  std::lock_guard lock(mutex_);
  return upl_result_;
}

void TDataDownload::WriteDoneFile() {
  const std::string done = folder_ + "done.txt";
  const std::string partial = done + ".writing";
  {
    // The lock is held while the manifest is serialised, so no completion changes it halfway.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    std::lock_guard lock(mutex_);
    out << app::ToWireJson(upl_result_);
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(partial, ec);
      DownloadError_ = true;
      return;
    }
  }
  // Renamed into place: a half-written marker would install a half manifest.
  std::error_code ec;
  // A failed rename removes the partial file and marks the download failed, so no marker is left
  // behind.
  fs::rename(partial, done, ec);
  if (ec) {
    fs::remove(partial, ec);
    std::lock_guard lock(mutex_);
    DownloadError_ = true;
  }
}

}  // namespace zunar::update
