#include "core/catalogue/xor_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/value_routines.h"
#include "platform/code_page.h"

namespace zunar::catalogue {
namespace {

std::string Reason(const std::filesystem::path& path, const std::string& what) {
  return path.string() + ": " + what + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
}

}  // namespace

void XorScramble(void* data, std::size_t len, std::uint64_t offset, std::string_view key) {
  if (key.empty() || len == 0) return;
  auto* p = static_cast<unsigned char*>(data);
  const std::size_t n = key.size();
  // The key repeated into a stream long enough for a whole chunk, so that the inner loop has no
  // modulo and vectorises.
  constexpr std::size_t kChunk = 4096;
  thread_local std::string streamKey;
  thread_local std::vector<unsigned char> stream;
  if (streamKey != key) {
    streamKey.assign(key);
    stream.resize(kChunk + n);
    for (std::size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<unsigned char>(key[i % n]);
  }
  std::size_t k = static_cast<std::size_t>(offset % n);
  while (len > 0) {
    const std::size_t step = len < kChunk ? len : kChunk;
    const unsigned char* __restrict ks = stream.data() + k;
    unsigned char* __restrict dst = p;
    std::size_t i = 0;
    // Eight bytes at a time (a whole table passes through here when it is indexed).
    for (; i + 8 <= step; i += 8) {
      std::uint64_t a, b;
      std::memcpy(&a, dst + i, 8);
      std::memcpy(&b, ks + i, 8);
      a ^= b;
      std::memcpy(dst + i, &a, 8);
    }
    for (; i < step; ++i) dst[i] ^= ks[i];
    p += step;
    len -= step;
    k = (k + step) % n;
  }
}

std::string XorKeyFromAccountText(std::string_view utf8) {
  // Through the ANSI code page and back; then each UTF-16 unit's low byte.
  const std::string roundTrip = platform::AnsiToUtf8(platform::Utf8ToAnsi(utf8));
  std::string key;
  for (std::size_t i = 0; i < roundTrip.size();) {
    const auto b0 = static_cast<unsigned char>(roundTrip[i]);
    char32_t cp;
    int len;
    if (b0 < 0x80) { cp = b0; len = 1; }
    else if ((b0 >> 5) == 0x6) { cp = b0 & 0x1F; len = 2; }
    else if ((b0 >> 4) == 0xE) { cp = b0 & 0x0F; len = 3; }
    else { cp = b0 & 0x07; len = 4; }
    for (int k = 1; k < len && i + k < roundTrip.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(roundTrip[i + k]) & 0x3F);
    }
    i += len;
    key += static_cast<char>(cp & 0xFF);  // every code point of a single-byte code page is in the BMP
  }
  return key;
}

XorFile::XorFile(const std::filesystem::path& path, Mode mode, std::string key, bool exclusive)
    : path_(path), key_(std::move(key)) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::kRead: flags |= O_RDONLY; break;
    case Mode::kReadWrite: flags |= O_RDWR; break;
    case Mode::kCreate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
  }
  errno = 0;
  fd_ = ::open(path.c_str(), flags, 0644);
  if (fd_ < 0) throw CatalogueError(Reason(path, "cannot open"));
  writable_ = mode != Mode::kRead;
  if (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
    throw CatalogueError(path.string() + ": the file is in use");
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw CatalogueError(path.string() + ": not a regular file");
  }
  size_ = static_cast<std::uint64_t>(st.st_size);
  Map();
}

XorFile::~XorFile() { Close(); }

XorFile::XorFile(XorFile&& other) noexcept { *this = std::move(other); }

XorFile& XorFile::operator=(XorFile&& other) noexcept {
  if (this != &other) {
    Close();
    path_ = std::move(other.path_);
    key_ = std::move(other.key_);
    fd_ = other.fd_;
    writable_ = other.writable_;
    size_ = other.size_;
    map_ = other.map_;
    mapSize_ = other.mapSize_;
    other.fd_ = -1;
    other.map_ = nullptr;
    other.mapSize_ = 0;
    other.size_ = 0;
  }
  return *this;
}

void XorFile::Map() {
  Unmap();
  if (size_ == 0) return;
  void* p = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) return;  // reads fall back to pread
  map_ = static_cast<const unsigned char*>(p);
  mapSize_ = size_;
}

void XorFile::Unmap() {
  if (map_) ::munmap(const_cast<unsigned char*>(map_), mapSize_);
  map_ = nullptr;
  mapSize_ = 0;
}

void XorFile::Close() {
  Unmap();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

const unsigned char* XorFile::Raw(std::uint64_t offset, std::size_t len) const {
  if (!map_ || offset > mapSize_ || len > mapSize_ - offset) return nullptr;
  return map_ + offset;
}

// Reads of at least this many bytes bypass the mapping.
constexpr std::size_t kLongRead = 256 * 1024;

std::size_t XorFile::ReadSome(std::uint64_t offset, void* dst, std::size_t len) const {
  if (fd_ < 0 || offset >= size_) return 0;
  if (len > size_ - offset) len = static_cast<std::size_t>(size_ - offset);
  std::size_t got = 0;
  const unsigned char* raw = len < kLongRead ? Raw(offset, len) : nullptr;
  if (raw) {
    std::memcpy(dst, raw, len);
    got = len;
  } else {
    auto* out = static_cast<unsigned char*>(dst);
    while (got < len) {
      const ssize_t r = ::pread(fd_, out + got, len - got, static_cast<off_t>(offset + got));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      got += static_cast<std::size_t>(r);
    }
  }
  XorScramble(dst, got, offset, key_);
  return got;
}

void XorFile::Read(std::uint64_t offset, void* dst, std::size_t len) const {
  if (ReadSome(offset, dst, len) != len) {
    throw CatalogueError(path_.string() + ": unexpected end of file at offset " + std::to_string(offset));
  }
}

void XorFile::Write(std::uint64_t offset, const void* src, std::size_t len) {
  if (!writable_) throw CatalogueError(path_.string() + ": opened read-only");
  if (len == 0) return;
  const unsigned char* data = static_cast<const unsigned char*>(src);
  std::vector<unsigned char> copy;
  if (!key_.empty()) {
    copy.assign(data, data + len);
    XorScramble(copy.data(), len, offset, key_);
    data = copy.data();
  }
  std::size_t done = 0;
  while (done < len) {
    const ssize_t w = ::pwrite(fd_, data + done, len - done, static_cast<off_t>(offset + done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) throw CatalogueError(Reason(path_, "cannot write"));
    done += static_cast<std::size_t>(w);
  }
  if (offset + len > size_) size_ = offset + len;
}

void XorFile::Truncate(std::uint64_t size) {
  if (!writable_) throw CatalogueError(path_.string() + ": opened read-only");
  Unmap();
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) throw CatalogueError(Reason(path_, "cannot truncate"));
  size_ = size;
  Map();
}

void XorFile::Sync() {
  if (fd_ >= 0 && writable_) ::fdatasync(fd_);
}

void XorFile::SetExclusive(bool exclusive) {
  if (fd_ < 0) return;
  if (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    throw CatalogueError(path_.string() + ": the file is in use");
  }
}

}  // namespace zunar::catalogue
