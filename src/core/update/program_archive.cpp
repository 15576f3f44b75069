/*
 * Extracts a ZIP archive over a folder with libzip in three passes. The first pass turns each
 * entry into an Entry through SafeEntryPath, UnixMode and ProtectedEntry, and refuses the whole
 * archive on a bad name, a link or a size beyond TUnpackLimits. The second pass writes each file
 * under Partial's temporary name, recording every temporary file in `written` and every created
 * folder in `madeFolders` so that `fail` can take them away. The third pass checks that no file
 * would replace a folder, then sets modes and renames the temporary files onto their targets.
 */
#include "core/update/program_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "core/app/write_failure.h"
#include "core/update/update_signature.h"

namespace zunar::update {

namespace fs = std::filesystem;

namespace {

// One checked entry: `path` comes from SafeEntryPath with a folder's trailing "/" removed, and
// `executable` stays empty unless the entry carries a Unix regular-file mode.
struct Entry {
  zip_uint64_t index = 0;
  std::string path;  // relative, "/" separated
  bool directory = false;
  std::optional<bool> executable;  // as a Unix archive marks it
  std::int64_t size = 0;    // as the archive declares it
};

constexpr fs::perms kProgramMode = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;  // 0755
constexpr fs::perms kFileMode =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;  // 0644

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The Unix file type and permissions an archive made on Unix records for an entry.
std::optional<mode_t> UnixMode(zip_t* zip, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(zip, index, 0, &opsys, &attributes) != 0) return std::nullopt;
  if (opsys != ZIP_OPSYS_UNIX) return std::nullopt;
  // Unix archivers keep st_mode in the upper 16 bits of the external attributes; a zero there
  // means no mode was recorded, so the entry is treated like one from another system.
  const mode_t mode = static_cast<mode_t>(attributes >> 16);
  return mode == 0 ? std::nullopt : std::optional<mode_t>(mode);
}

void RemoveAll(const std::vector<fs::path>& files) {
  std::error_code ec;
  for (const fs::path& f : files) fs::remove(f, ec);
}

// Creates `dir` with the folders above it that are missing, and adds each folder it set out to
// make to `made`, outermost first.
void MakeFolders(const fs::path& dir, std::vector<fs::path>& made, std::error_code& ec) {
  std::vector<fs::path> missing;
  std::error_code probe;
  // Walks up from `dir` while the path is absent, so `missing` holds the innermost folder first;
  // symlink_status counts a dangling link as existing, and the parent check stops at a root.
  for (fs::path p = dir; !p.empty() && !fs::exists(fs::symlink_status(p, probe)); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  // Reversed into `made` so that RemoveFolders, going backward, deletes inner folders before the
  // ones around them.
  made.insert(made.end(), missing.rbegin(), missing.rend());
  fs::create_directories(dir, ec);
}

// Removes the folders a failed extraction made, innermost first; a folder that holds anything
// else stays.
void RemoveFolders(const std::vector<fs::path>& made) {
  std::error_code ec;
  // fs::remove fails on a non-empty folder and that error is ignored, which is what keeps a folder
  // that holds other files.
  for (auto it = made.rbegin(); it != made.rend(); ++it) fs::remove(*it, ec);
}

fs::path Partial(const fs::path& target) {
  fs::path p = target;
  p += ".unpacking";
  return p;
}

}  // namespace

// Compared in lower case with trailing slashes dropped, so "DB/" and "Zunar2.CFG" are protected
// too; the "db/" prefix covers every entry inside that folder.
bool ProtectedEntry(const std::string& path) {
  std::string name = Lower(path);
  while (!name.empty() && name.back() == '/') name.pop_back();
  return name == "zunar2.cfg" || name == "zunar-ca.pem" || name == Lower(kUpdateKeyFile) || name == "db" ||
         name.rfind("db/", 0) == 0;
}

std::string SafeEntryPath(const std::string& entryName) {
  std::string name = entryName;
  for (char& c : name)
    if (c == '\\') c = '/';
  // Checked after backslashes became slashes, so "\x" counts as absolute too.
  if (name.empty() || name.front() == '/') return {};
  std::string out;
  std::size_t start = 0;
  while (start < name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    // Each element is judged alone: ".." anywhere refuses, while empty and "." elements are
    // dropped. Example: "a//./b\c" becomes "a/b/c".
    if (part == "..") return {};
    for (unsigned char c : part)
      if (c < 0x20) return {};
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    start = end + 1;
  }
  // The drive letter is looked for in the cleaned name: "./C:/x" would otherwise become "C:/x".
  if (out.size() >= 2 && out[1] == ':') return {};
  // Keeps the trailing "/" that UnpackProgramArchive reads as a folder entry.
  if (!out.empty() && name.back() == '/') out += '/';
  return out;
}

TUnpackOutcome UnpackProgramArchive(const std::string& zipPath, const std::string& folder,
                                    const TUnpackLimits& limits) {
  TUnpackOutcome outcome;
  int error = 0;
  // ZIP_CHECKCONS makes libzip check the archive's consistency on open; zip_discard closes it
  // without writing anything back.
  std::unique_ptr<zip_t, void (*)(zip_t*)> zip(zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error),
                                               [](zip_t* z) { zip_discard(z); });
  if (!zip) {
    outcome.detail = zipPath;
    return outcome;
  }

  // Every entry is checked before anything is written.
  auto refuse = [&](const std::string& detail) {
    outcome.result = UnpackResult::Refused;
    outcome.detail = detail;
    return outcome;
  };
  std::vector<Entry> entries;
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  // A negative count is libzip's error; with the default limits an archive of 20001 entries is
  // refused before any entry is looked at.
  if (count < 0 || count > limits.maxEntries) return refuse(std::to_string(count) + " entries");
  std::int64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    const std::string name = raw ? raw : "";
    Entry entry;
    entry.index = static_cast<zip_uint64_t>(i);
    entry.path = SafeEntryPath(name);
    const auto mode = UnixMode(zip.get(), entry.index);
    if (entry.path.empty() || (mode && S_ISLNK(*mode)) || ProtectedEntry(entry.path)) return refuse(name);
    zip_stat_t st;
    zip_stat_init(&st);
    // An entry whose size libzip cannot state is refused, because the limits below could not be
    // checked for it.
    if (zip_stat_index(zip.get(), entry.index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return refuse(name);
    // The declared sizes are checked here and the bytes read again below: a lying header gains nothing.
    if (st.size > static_cast<zip_uint64_t>(limits.maxFileBytes)) return refuse(name + ": " + std::to_string(st.size) + " bytes");
    entry.size = static_cast<std::int64_t>(st.size);
    total += entry.size;
    // Example with the defaults: five entries of 500 MiB each pass the 512 MiB check, but the
    // total reaches 2500 MiB at the fifth, which exceeds 2 GiB, so the archive is refused.
    if (total > limits.maxTotalBytes) return refuse(name + ": more than " + std::to_string(limits.maxTotalBytes) + " bytes in all");
    entry.directory = entry.path.back() == '/';
    if (entry.directory) entry.path.pop_back();
    if (entry.path.empty()) continue;  // "./"
    // Any of the three execute bits counts, so 0744 and 0711 both mark the file executable.
    if (mode && S_ISREG(*mode)) entry.executable = (*mode & 0111) != 0;
    entries.push_back(std::move(entry));
  }

  // Extraction under temporary names.
  const fs::path base(folder);
  std::vector<fs::path> written;
  std::vector<fs::path> madeFolders;
  std::error_code ec;
  auto fail = [&](const std::string& detail) {
    RemoveAll(written);
    RemoveFolders(madeFolders);
    outcome.result = UnpackResult::Failed;
    outcome.detail = detail;
    return outcome;
  };
  std::vector<char> buffer(1 << 20);
  std::vector<const Entry*> files;
  for (const Entry& entry : entries) {
    const fs::path target = base / entry.path;
    if (entry.directory) {
      MakeFolders(target, madeFolders, ec);
      if (ec) return fail(entry.path + ": " + app::WriteFailureText(ec));
      continue;
    }
    MakeFolders(target.parent_path(), madeFolders, ec);
    if (ec) return fail(entry.path + ": " + app::WriteFailureText(ec));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(zip_fopen_index(zip.get(), entry.index, 0), &zip_fclose);
    if (!in) return fail(entry.path + ": " + zip_strerror(zip.get()));
    std::ofstream out(Partial(target), std::ios::binary | std::ios::trunc);
    // Recorded before the open is checked, so `fail` also removes a temporary file that was only
    // partly created.
    written.push_back(Partial(target));
    if (!out) return fail(entry.path + ": " + app::WriteFailureText(errno));
    std::int64_t read = 0;
    for (;;) {
      const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
      if (n < 0) return fail(entry.path + ": " + zip_file_strerror(in.get()));
      if (n == 0) break;
      read += n;
      // Counting the bytes actually read against the declared size keeps the per-file and total
      // limits binding even when a header understates them.
      if (read > entry.size) return fail(entry.path + ": longer than its header says");
      errno = 0;
      out.write(buffer.data(), n);
      if (!out) return fail(entry.path + ": " + app::WriteFailureText(errno));
    }
    errno = 0;
    out.close();
    // close flushes the stream, so a full disk may only show here.
    if (!out) return fail(entry.path + ": " + app::WriteFailureText(errno));
    // Only files reach the last two passes; folders were made already.
    files.push_back(&entry);
  }

  // A file cannot replace a folder; finding that out halfway would leave the program half new.
  for (const Entry* entry : files) {
    // symlink_status does not follow a link, so only a real folder at the target stops the update.
    if (fs::is_directory(fs::symlink_status(base / entry->path, ec)))
      return fail(entry->path + ": " + std::make_error_code(std::errc::is_a_directory).message());
  }

  // Every entry read well: into place.
  for (const Entry* entry : files) {
    const fs::path target = base / entry->path;
    // Executable or not, as the archive says or else as the file it replaces was; nothing more.
    bool executable = entry->executable.value_or(false);
    // With no mode in the archive, the owner execute bit of the file being replaced decides; a new
    // file gets 0644.
    if (!entry->executable && fs::is_regular_file(target, ec))
      executable = (fs::status(target, ec).permissions() & fs::perms::owner_exec) != fs::perms::none;
    fs::permissions(Partial(target), executable ? kProgramMode : kFileMode, ec);
    fs::rename(Partial(target), target, ec);
    if (ec) return fail(entry->path + ": " + app::WriteFailureText(ec));
    ++outcome.files;
  }
  outcome.result = UnpackResult::Done;
  return outcome;
}

}  // namespace zunar::update
