// The scrambled file layer under every catalogue table (.dbf, temp.baz).
//
// A table file is stored XOR-scrambled with a key K of n bytes: the byte at absolute file offset p
// (from 0) is stored as plain byte XOR K[p mod n]. Reads unscramble exactly the bytes read, using the
// offset at which the read begins; writes scramble a copy, so the caller's buffer is untouched. An
// empty key is a plain file. Index files (.mdx) go through the same class with an empty key.
//
// The file is mapped for reading (pages come in as they are touched, so memory follows what is
// read, not the file size); long reads (a whole table read in slices) go through pread instead, so
// that they leave nothing mapped behind. Writes go through pwrite and are seen by later reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zunar::catalogue {

// XORs `len` bytes at `data` in place as if they lay at file offset `offset`.
void XorScramble(void* data, std::size_t len, std::uint64_t offset, std::string_view key);

// The scrambling key for the account's "xorstr": the text converted to the system ANSI code page
// and back to Unicode, keeping the low 8 bits of every UTF-16 code unit.
std::string XorKeyFromAccountText(std::string_view utf8);

class XorFile {
 public:
  enum class Mode { kRead, kReadWrite, kCreate };  // kCreate makes a new empty file (replacing)

  XorFile() = default;
  // Opens `path`; throws CatalogueError with the reason. `exclusive` refuses to open a file that
  // another handle has open (and keeps others out while this one is open).
  XorFile(const std::filesystem::path& path, Mode mode, std::string key, bool exclusive = false);
  ~XorFile();
  XorFile(XorFile&& other) noexcept;
  XorFile& operator=(XorFile&& other) noexcept;
  XorFile(const XorFile&) = delete;
  XorFile& operator=(const XorFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }
  const std::string& Key() const { return key_; }
  bool Writable() const { return writable_; }
  std::uint64_t Size() const { return size_; }

  // Reads exactly `len` plain bytes at `offset`; throws CatalogueError past the end of the file.
  void Read(std::uint64_t offset, void* dst, std::size_t len) const;
  // Reads up to `len` bytes; returns how many were there.
  std::size_t ReadSome(std::uint64_t offset, void* dst, std::size_t len) const;
  // A pointer to `len` raw (still scrambled) bytes at `offset` inside the mapping, or nullptr when
  // that range is not mapped. Valid until the next write or Close.
  const unsigned char* Raw(std::uint64_t offset, std::size_t len) const;

  // Writes `len` plain bytes at `offset` (scrambled on the way), growing the file when needed.
  void Write(std::uint64_t offset, const void* src, std::size_t len);
  void Truncate(std::uint64_t size);
  void Sync();

  // Keeps others out (true) or lets them in again (false).
  void SetExclusive(bool exclusive);
  void Close();

 private:
  void Map();
  void Unmap();

  std::filesystem::path path_;
  std::string key_;
  int fd_ = -1;
  bool writable_ = false;
  std::uint64_t size_ = 0;
  const unsigned char* map_ = nullptr;
  std::uint64_t mapSize_ = 0;
};

}  // namespace zunar::catalogue
