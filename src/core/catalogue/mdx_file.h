// A dBase IV multiple-index file (.mdx): up to 47 index tags of one table, each a B+ tree.
//
// On-disk layout (all numbers little-endian; the file is made of 512-byte pages, grouped into blocks
// of `pages per block` pages; every page number below counts 512-byte pages from the file start):
//   file header, page 0
//     0      version 2
//     1..3   creation date: year - 1900, month, day
//     4..19  table name without extension, NUL-padded
//     20..21 pages per block (2)
//     22..23 bytes per block (1024)
//     24     1: production index of the table
//     25     entries in the tag table (48)
//     26     bytes per tag table entry (32)
//     28..29 tags in use
//     32..35 pages in the file (the next block is allocated here)
//     36..39 first free page (0: none)
//     40..43 free blocks (0)
//     44..46 date of last update
//   tag table from byte 544 to 2047 (47 entries of 32 bytes; pages 0..3 form the header)
//     0..3   page of the tag header
//     4..14  tag name, upper case, NUL-padded
//     15     key format (0x10: field expression)
//     16, 17 tags whose names sort below / above this one (1-based entry numbers, 0 none)
//     18     the entry below which this one hangs in that name tree (0 for the first)
//     19     2
//     20     key type: 'C'
//   tag header, one block
//     0..3   page of the root block
//     4..7   pages in the file when the tag was written
//     8      key format: 0x10, + 0x08 descending, + 0x40 unique
//     9      key type 'C'
//     12..13 key length (at most 100)
//     14..15 keys per block: (block bytes - 8) / key item length
//     16..17 secondary key type (0)
//     18..19 key item length: 4 + key length rounded up to a multiple of 4
//     20     2
//     23     unique flag
//     24..   key expression, NUL-terminated (at most 220 bytes)
//     246    1
//   tree block
//     0..3   number of keys n
//     4..7   0
//     8..    n entries of `key item length` bytes: 4-byte pointer, key bytes, zero padding
//            leaf: the pointer is the record number; the pointer slot after the last key is 0
//            inner: the pointer is the page of a child block; key i is the greatest key under child
//                   i; a further entry after the n keys leads to the child with the greatest keys and
//                   holds the greatest key of the block (readers climbing back up look it up)
//   We fill a leaf with at most (block bytes - 12) / item keys, so that the zero pointer after the
//   last key is always there, and an inner block with at most (block bytes - 8) / item - 1 keys, so
//   that its further entry fits whole.
//   Keys are compared as raw bytes; equal keys are kept in record-number order.
//
// Readers check every page number and count before using it, so a corrupt file gives a
// CatalogueError rather than a crash or an endless walk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/catalogue/xor_file.h"

namespace zunar::catalogue {

struct MdxTag {
  std::string name;        // upper case
  std::string expression;  // as stored
  std::uint32_t headerPage = 0;
  std::uint32_t rootPage = 0;
  int keyLength = 0;
  int itemLength = 0;
  int maxKeys = 0;
  char keyType = 'C';
  bool unique = false;
  bool descending = false;
};

// A node of a tag's tree as read from the file.
struct MdxBlock {
  const unsigned char* data = nullptr;
  int count = 0;     // keys
  bool leaf = true;
};

class MdxFile {
 public:
  static constexpr std::uint32_t kPageSize = 512;
  static constexpr int kMaxTags = 47;

  // Writes a new index file without tags (replacing an existing one).
  static void Create(const std::filesystem::path& path, std::string_view tableName);

  MdxFile() = default;
  // Opens and checks the header and tag headers; throws CatalogueError on a missing or corrupt file.
  MdxFile(const std::filesystem::path& path, bool writable, bool exclusive = false);
  ~MdxFile();
  MdxFile(MdxFile&&) = delete;
  MdxFile& operator=(MdxFile&&) = delete;

  const std::filesystem::path& Path() const { return file_.Path(); }
  bool Writable() const { return file_.Writable(); }
  const std::vector<MdxTag>& Tags() const { return tags_; }
  // Index of the tag (case-insensitive), or -1.
  int FindTag(std::string_view name) const;
  std::uint32_t BlockBytes() const { return blockBytes_; }
  std::uint32_t PageCount() const { return pageCount_; }

  // The block at `page`, checked against the file and the tag's layout.
  MdxBlock ReadBlock(const MdxTag& tag, std::uint32_t page) const;
  // Pointer and key of entry i of a block.
  std::uint32_t EntryPointer(const MdxTag& tag, const MdxBlock& b, int i) const;
  const unsigned char* EntryKey(const MdxTag& tag, const MdxBlock& b, int i) const;

  // Reserves `count` consecutive blocks at the end of the file and returns the first page; the
  // file grows to hold them.
  std::uint32_t ReserveBlocks(std::uint32_t count);
  // Writes `count` whole blocks into reserved pages from `page` on. Several threads may write
  // different reserved blocks at once.
  void WriteBlocks(std::uint32_t page, const unsigned char* data, std::uint32_t count);
  // Adds a tag whose header goes to tag.headerPage and whose tree blocks, the root among them, are
  // already in place in the pages after it. The header and tag table are written at once. Throws
  // when the name exists or the tag table is full.
  void AddTag(const MdxTag& tag);
  std::uint32_t PagesPerBlock() const { return pagesPerBlock_; }

  // Inserts a key for record `recno` into tag `tagIndex` after the equal keys already there.
  void InsertKey(int tagIndex, const unsigned char* key, std::uint32_t recno);

  // Writes changed blocks and headers.
  void Flush();
  void SetExclusive(bool exclusive) { file_.SetExclusive(exclusive); }

  // Changes whenever a tag's tree changes; cursors use it to drop what they cached.
  std::uint64_t Generation() const { return generation_; }

 private:
  void ParseHeader();
  void ParseTag(int entry);
  const unsigned char* BlockBytesAt(std::uint32_t page) const;
  unsigned char* MutableBlock(std::uint32_t page);
  std::uint32_t AllocateBlock();
  std::uint32_t NextBlocks(std::uint32_t count);
  void WriteFileHeader();
  void WriteTagHeader(const MdxTag& tag);
  void WriteTagTable();

  XorFile file_;
  std::vector<MdxTag> tags_;
  std::uint32_t blockBytes_ = 1024;
  std::uint32_t pagesPerBlock_ = 2;
  std::uint32_t pageCount_ = 0;
  std::uint64_t generation_ = 0;
  // Blocks of a writable file read or changed since the last Flush (page -> bytes).
  mutable std::unordered_map<std::uint32_t, std::vector<unsigned char>> cache_;
  std::unordered_set<std::uint32_t> dirty_;
  // Scratch space of InsertKey, kept between calls.
  std::vector<unsigned char> items_;
  bool headerDirty_ = false;
};

// Hands out the blocks of a tag one after another (0, 1, 2, ...), each zero-filled; the previous
// block is complete when the next is asked for.
using BlockSink = std::function<unsigned char*(std::uint32_t block)>;

// Hands out a tag's keys in key order, one a call: returns the key (tag.keyLength bytes, valid until
// the next call) and sets `recordIndex` to its 0-based record index.
using KeySource = std::function<const unsigned char*(std::uint32_t& recordIndex)>;

// Builds a tag's TagBlockCount blocks bottom-up, in file order (the leaves, then each inner level),
// which will lie at pages from `firstPage` on, from the `count` keys `next` hands out. Sets
// tag.rootPage.
void BuildTagBlocks(MdxTag& tag, std::uint32_t blockBytes, std::uint32_t pagesPerBlock, std::uint32_t firstPage,
                    std::size_t count, const KeySource& next, const BlockSink& block);

// How many keys we put into a leaf / an inner block of the tag.
int LeafCapacity(const MdxTag& tag, std::uint32_t blockBytes);
int InnerCapacity(const MdxTag& tag, std::uint32_t blockBytes);

// Number of tree blocks BuildTagBlocks makes for `count` keys.
std::uint32_t TagBlockCount(const MdxTag& tag, std::uint32_t blockBytes, std::size_t count);

// Layout numbers of a character tag with this key length in blocks of blockBytes.
MdxTag CharacterTagLayout(std::string name, std::string expression, int keyLength, std::uint32_t blockBytes);

}  // namespace zunar::catalogue
