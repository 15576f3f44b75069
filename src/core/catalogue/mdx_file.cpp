#include "core/catalogue/mdx_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

#include "core/catalogue/byte_order.h"
#include "core/catalogue/catalogue_error.h"

namespace zunar::catalogue {
namespace {

constexpr std::uint32_t kHeaderPages = 4;  // file header and tag table
constexpr std::uint32_t kTagTableOffset = 544;
constexpr std::uint32_t kTagEntrySize = 32;
constexpr std::uint32_t kDefaultBlockBytes = 1024;
constexpr int kMaxExpression = 220;
constexpr int kBlockHeader = 8;
constexpr std::uint8_t kKeyFormatField = 0x10;

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

MdxTag CharacterTagLayout(std::string name, std::string expression, int keyLength, std::uint32_t blockBytes) {
  MdxTag tag;
  tag.name = Upper(name);
  tag.expression = std::move(expression);
  tag.keyLength = keyLength;
  tag.itemLength = 4 + (keyLength + 3) / 4 * 4;
  tag.maxKeys = static_cast<int>((blockBytes - kBlockHeader) / tag.itemLength);
  return tag;
}

int LeafCapacity(const MdxTag& tag, std::uint32_t blockBytes) {
  return std::max(1, static_cast<int>((blockBytes - kBlockHeader - 4) / tag.itemLength));
}

int InnerCapacity(const MdxTag& tag, std::uint32_t blockBytes) {
  return std::max(1, static_cast<int>((blockBytes - kBlockHeader) / tag.itemLength) - 1);
}

std::uint32_t TagBlockCount(const MdxTag& tag, std::uint32_t blockBytes, std::size_t count) {
  const std::size_t leaf = LeafCapacity(tag, blockBytes);
  const std::size_t fanout = InnerCapacity(tag, blockBytes) + 1;
  std::size_t level = count == 0 ? 1 : (count + leaf - 1) / leaf;
  std::size_t total = level;
  while (level > 1) {
    level = (level + fanout - 1) / fanout;
    total += level;
  }
  return static_cast<std::uint32_t>(total);
}

void BuildTagBlocks(MdxTag& tag, std::uint32_t blockBytes, std::uint32_t pagesPerBlock, std::uint32_t firstPage,
                    std::size_t count, const KeySource& next, const BlockSink& block) {
  const std::size_t leafCapacity = LeafCapacity(tag, blockBytes);
  const std::size_t fanout = InnerCapacity(tag, blockBytes) + 1;
  const std::size_t keyLength = tag.keyLength;
  auto pageOf = [&](std::uint32_t i) { return firstPage + i * pagesPerBlock; };

  // One entry per block of the level being built: its block number and its greatest key.
  struct Child {
    std::uint32_t block;
    const unsigned char* maxKey;
  };
  std::vector<Child> level;
  std::uint32_t blockNumber = 0;
  const std::size_t leaves = count == 0 ? 1 : (count + leafCapacity - 1) / leafCapacity;
  // The keys are gone once handed on; the inner levels need each leaf's last one.
  std::vector<unsigned char> leafMaxKeys(leaves * keyLength);
  level.reserve(leaves);
  for (std::size_t l = 0; l < leaves; ++l) {
    const std::size_t from = l * leafCapacity;
    const std::size_t n = std::min<std::size_t>(leafCapacity, count - std::min(count, from));
    unsigned char* b = block(blockNumber);
    PutLe32(b, static_cast<std::uint32_t>(n));
    unsigned char* e = b + kBlockHeader;
    for (std::size_t i = 0; i < n; ++i, e += tag.itemLength) {
      std::uint32_t record = 0;
      const unsigned char* key = next(record);
      PutLe32(e, record + 1);
      std::memcpy(e + 4, key, keyLength);
    }
    unsigned char* maxKey = nullptr;
    if (n) {
      maxKey = leafMaxKeys.data() + l * keyLength;
      std::memcpy(maxKey, e - tag.itemLength + 4, keyLength);
    }
    level.push_back({blockNumber, maxKey});
    ++blockNumber;
  }
  while (level.size() > 1) {
    // Spread the children evenly so that no inner block is left with a single child.
    const std::size_t nodes = (level.size() + fanout - 1) / fanout;
    std::vector<Child> upper;
    std::size_t c = 0;
    for (std::size_t k = 0; k < nodes; ++k) {
      const std::size_t take = level.size() / nodes + (k < level.size() % nodes ? 1 : 0);
      unsigned char* b = block(blockNumber);
      PutLe32(b, static_cast<std::uint32_t>(take - 1));
      for (std::size_t i = 0; i < take; ++i) {
        unsigned char* e = b + kBlockHeader + i * tag.itemLength;
        PutLe32(e, pageOf(level[c + i].block));
        if (level[c + i].maxKey) std::memcpy(e + 4, level[c + i].maxKey, keyLength);
      }
      upper.push_back({blockNumber, level[c + take - 1].maxKey});
      c += take;
      ++blockNumber;
    }
    level = std::move(upper);
  }
  tag.rootPage = pageOf(level.front().block);
}

void MdxFile::Create(const std::filesystem::path& path, std::string_view tableName) {
  std::vector<unsigned char> header(kHeaderPages * kPageSize, 0);
  header[0] = 2;
  PutToday(&header[1]);
  const std::string name = Upper(tableName).substr(0, 15);
  std::memcpy(&header[4], name.data(), name.size());
  PutLe16(&header[20], kDefaultBlockBytes / kPageSize);
  PutLe16(&header[22], kDefaultBlockBytes);
  header[24] = 1;
  header[25] = 48;
  header[26] = kTagEntrySize;
  PutLe32(&header[32], kHeaderPages);
  PutToday(&header[44]);
  XorFile file(path, XorFile::Mode::kCreate, "", true);
  file.Write(0, header.data(), header.size());
}

MdxFile::MdxFile(const std::filesystem::path& path, bool writable, bool exclusive)
    : file_(path, writable ? XorFile::Mode::kReadWrite : XorFile::Mode::kRead, "", exclusive) {
  ParseHeader();
}

MdxFile::~MdxFile() {
  try {
    Flush();
  } catch (...) {
    // Nothing can be reported from here; Flush is called explicitly where it matters.
  }
}

void MdxFile::ParseHeader() {
  const std::string name = file_.Path().string();
  unsigned char h[kHeaderPages * kPageSize];
  if (file_.ReadSome(0, h, sizeof h) != sizeof h) throw CatalogueError(name + ": not an index file (too short)");
  if (h[0] != 2) throw CatalogueError(name + ": not a dBase IV index file (version " + std::to_string(h[0]) + ")");
  pagesPerBlock_ = Le16(h + 20);
  blockBytes_ = Le16(h + 22);
  if (pagesPerBlock_ < 1 || pagesPerBlock_ > 32 || blockBytes_ != pagesPerBlock_ * kPageSize) {
    throw CatalogueError(name + ": corrupt index header (block size)");
  }
  if (h[26] != kTagEntrySize || h[25] > 48) throw CatalogueError(name + ": corrupt index header (tag table)");
  const int tagsInUse = Le16(h + 28);
  if (tagsInUse > kMaxTags || tagsInUse > h[25]) throw CatalogueError(name + ": corrupt index header (tag count)");
  pageCount_ = Le32(h + 32);
  const std::uint64_t filePages = file_.Size() / kPageSize;
  if (pageCount_ < kHeaderPages || pageCount_ > filePages) {
    // Some writers leave the count behind the real end; never beyond it.
    if (pageCount_ > filePages) throw CatalogueError(name + ": truncated index file");
    pageCount_ = static_cast<std::uint32_t>(filePages);
  }
  for (int t = 0; t < tagsInUse; ++t) ParseTag(t);
}

void MdxFile::ParseTag(int entry) {
  const std::string name = file_.Path().string();
  unsigned char e[kTagEntrySize];
  file_.Read(kTagTableOffset + entry * kTagEntrySize, e, sizeof e);
  MdxTag tag;
  tag.headerPage = Le32(e);
  for (int i = 4; i < 15 && e[i]; ++i) tag.name += static_cast<char>(e[i]);
  tag.name = Upper(tag.name);
  if (tag.name.empty()) throw CatalogueError(name + ": corrupt tag table (entry " + std::to_string(entry + 1) + ")");
  if (tag.headerPage < kHeaderPages || tag.headerPage >= pageCount_) {
    throw CatalogueError(name + ": tag " + tag.name + " has a bad header page");
  }
  std::vector<unsigned char> h(kPageSize);
  file_.Read(static_cast<std::uint64_t>(tag.headerPage) * kPageSize, h.data(), h.size());
  tag.rootPage = Le32(&h[0]);
  tag.keyType = static_cast<char>(h[9]);
  tag.descending = (h[8] & 0x08) != 0;
  tag.unique = h[23] != 0 || (h[8] & 0x40) != 0;
  tag.keyLength = Le16(&h[12]);
  tag.maxKeys = Le16(&h[14]);
  tag.itemLength = Le16(&h[18]);
  for (int i = 24; i < 24 + kMaxExpression && h[i]; ++i) tag.expression += static_cast<char>(h[i]);
  if (tag.keyLength < 1 || tag.itemLength < tag.keyLength + 4 || tag.maxKeys < 1 ||
      kBlockHeader + static_cast<std::uint32_t>(tag.maxKeys) * tag.itemLength > blockBytes_) {
    throw CatalogueError(name + ": tag " + tag.name + " has a corrupt header");
  }
  if (tag.rootPage < kHeaderPages || tag.rootPage >= pageCount_) {
    throw CatalogueError(name + ": tag " + tag.name + " has a bad root page");
  }
  tags_.push_back(std::move(tag));
}

int MdxFile::FindTag(std::string_view name) const {
  const std::string upper = Upper(name);
  for (std::size_t i = 0; i < tags_.size(); ++i) {
    if (tags_[i].name == upper) return static_cast<int>(i);
  }
  return -1;
}

const unsigned char* MdxFile::BlockBytesAt(std::uint32_t page) const {
  if (page < kHeaderPages || page >= pageCount_) {
    throw CatalogueError(file_.Path().string() + ": bad block pointer " + std::to_string(page));
  }
  const std::uint64_t offset = static_cast<std::uint64_t>(page) * kPageSize;
  if (file_.Writable()) {
    auto it = cache_.find(page);
    if (it == cache_.end()) {
      std::vector<unsigned char> bytes(blockBytes_, 0);
      file_.ReadSome(offset, bytes.data(), bytes.size());
      it = cache_.emplace(page, std::move(bytes)).first;
    }
    return it->second.data();
  }
  if (const unsigned char* raw = file_.Raw(offset, blockBytes_)) return raw;
  // The last block may end short of a whole block; read what is there.
  auto it = cache_.find(page);
  if (it == cache_.end()) {
    std::vector<unsigned char> bytes(blockBytes_, 0);
    if (file_.ReadSome(offset, bytes.data(), bytes.size()) < 12) {
      throw CatalogueError(file_.Path().string() + ": block " + std::to_string(page) + " lies past the end");
    }
    it = cache_.emplace(page, std::move(bytes)).first;
  }
  return it->second.data();
}

MdxBlock MdxFile::ReadBlock(const MdxTag& tag, std::uint32_t page) const {
  MdxBlock b;
  b.data = BlockBytesAt(page);
  const auto n = static_cast<std::int32_t>(Le32(b.data));
  if (n < 0 || n > tag.maxKeys) {
    throw CatalogueError(file_.Path().string() + ": tag " + tag.name + ": corrupt block " + std::to_string(page));
  }
  b.count = n;
  const std::uint32_t after = kBlockHeader + static_cast<std::uint32_t>(n) * tag.itemLength;
  b.leaf = after + 4 > blockBytes_ || Le32(b.data + after) == 0;
  return b;
}

std::uint32_t MdxFile::EntryPointer(const MdxTag& tag, const MdxBlock& b, int i) const {
  return Le32(b.data + kBlockHeader + static_cast<std::size_t>(i) * tag.itemLength);
}

const unsigned char* MdxFile::EntryKey(const MdxTag& tag, const MdxBlock& b, int i) const {
  return b.data + kBlockHeader + static_cast<std::size_t>(i) * tag.itemLength + 4;
}

std::uint32_t MdxFile::ReserveBlocks(std::uint32_t count) {
  const std::uint32_t first = NextBlocks(count);
  if (file_.Size() < static_cast<std::uint64_t>(pageCount_) * kPageSize) {
    file_.Truncate(static_cast<std::uint64_t>(pageCount_) * kPageSize);
  }
  return first;
}

std::uint32_t MdxFile::NextBlocks(std::uint32_t count) {
  if (!file_.Writable()) throw CatalogueError(file_.Path().string() + ": opened read-only");
  // Blocks start on a block boundary.
  if (pageCount_ % pagesPerBlock_) pageCount_ += pagesPerBlock_ - pageCount_ % pagesPerBlock_;
  const std::uint32_t first = pageCount_;
  const std::uint64_t after = static_cast<std::uint64_t>(pageCount_) + static_cast<std::uint64_t>(count) * pagesPerBlock_;
  if (after > 0x7FFFFFFF / kPageSize * 4) throw CatalogueError(file_.Path().string() + ": index file too large");
  pageCount_ = static_cast<std::uint32_t>(after);
  headerDirty_ = true;
  return first;
}

std::uint32_t MdxFile::AllocateBlock() {
  // The block lives in the cache until Flush writes it (and so extends the file).
  const std::uint32_t page = NextBlocks(1);
  cache_[page] = std::vector<unsigned char>(blockBytes_, 0);
  dirty_.insert(page);
  return page;
}

unsigned char* MdxFile::MutableBlock(std::uint32_t page) {
  BlockBytesAt(page);
  auto& bytes = cache_.at(page);
  dirty_.insert(page);
  return bytes.data();
}

void MdxFile::WriteBlocks(std::uint32_t page, const unsigned char* data, std::uint32_t count) {
  file_.Write(static_cast<std::uint64_t>(page) * kPageSize, data, static_cast<std::size_t>(count) * blockBytes_);
}

void MdxFile::AddTag(const MdxTag& tagIn) {
  if (!file_.Writable()) throw CatalogueError(file_.Path().string() + ": opened read-only");
  if (FindTag(tagIn.name) >= 0) throw CatalogueError(file_.Path().string() + ": tag " + tagIn.name + " exists");
  if (tags_.size() >= static_cast<std::size_t>(kMaxTags)) throw CatalogueError(file_.Path().string() + ": no room for another tag");
  if (tagIn.name.empty() || tagIn.name.size() > 10) throw CatalogueError("bad tag name '" + tagIn.name + "'");
  if (tagIn.expression.size() >= static_cast<std::size_t>(kMaxExpression)) throw CatalogueError("index expression too long");
  MdxTag tag = tagIn;
  tag.name = Upper(tag.name);
  tags_.push_back(tag);
  WriteTagHeader(tags_.back());
  WriteTagTable();
  WriteFileHeader();
  ++generation_;
}

void MdxFile::WriteTagHeader(const MdxTag& tag) {
  std::vector<unsigned char> h(blockBytes_, 0);
  PutLe32(&h[0], tag.rootPage);
  PutLe32(&h[4], pageCount_);
  h[8] = static_cast<unsigned char>(kKeyFormatField | (tag.descending ? 0x08 : 0) | (tag.unique ? 0x40 : 0));
  h[9] = static_cast<unsigned char>(tag.keyType);
  PutLe16(&h[12], static_cast<std::uint32_t>(tag.keyLength));
  PutLe16(&h[14], static_cast<std::uint32_t>(tag.maxKeys));
  PutLe16(&h[18], static_cast<std::uint32_t>(tag.itemLength));
  h[20] = 2;
  h[23] = tag.unique ? 1 : 0;
  std::memcpy(&h[24], tag.expression.data(), tag.expression.size());
  h[246] = 1;
  file_.Write(static_cast<std::uint64_t>(tag.headerPage) * kPageSize, h.data(), h.size());
}

void MdxFile::WriteTagTable() {
  // The entries also form a binary tree ordered by name (threads at bytes 16..18), built in the
  // order the tags were added.
  const std::size_t n = tags_.size();
  std::vector<unsigned char> table(n * kTagEntrySize, 0);
  std::vector<int> left(n, 0), right(n, 0), parent(n, 0);
  for (std::size_t i = 1; i < n; ++i) {
    std::size_t at = 0;
    while (true) {
      int& child = tags_[i].name < tags_[at].name ? left[at] : right[at];
      if (child == 0) {
        child = static_cast<int>(i + 1);
        parent[i] = static_cast<int>(at + 1);
        break;
      }
      at = static_cast<std::size_t>(child - 1);
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char* e = table.data() + i * kTagEntrySize;
    PutLe32(e, tags_[i].headerPage);
    std::memcpy(e + 4, tags_[i].name.data(), std::min<std::size_t>(tags_[i].name.size(), 10));
    e[15] = kKeyFormatField;
    e[16] = static_cast<unsigned char>(left[i]);
    e[17] = static_cast<unsigned char>(right[i]);
    e[18] = static_cast<unsigned char>(parent[i]);
    e[19] = 2;
    e[20] = static_cast<unsigned char>(tags_[i].keyType);
  }
  file_.Write(kTagTableOffset, table.data(), table.size());
}

void MdxFile::WriteFileHeader() {
  unsigned char h[48];
  file_.Read(0, h, sizeof h);
  PutLe16(&h[28], static_cast<std::uint32_t>(tags_.size()));
  PutLe32(&h[32], pageCount_);
  PutToday(&h[44]);
  file_.Write(0, h, sizeof h);
  headerDirty_ = false;
}

void MdxFile::Flush() {
  if (!file_.IsOpen() || !file_.Writable()) return;
  std::vector<std::uint32_t> pages(dirty_.begin(), dirty_.end());
  std::sort(pages.begin(), pages.end());
  for (std::uint32_t page : pages) {
    const auto& bytes = cache_.at(page);
    file_.Write(static_cast<std::uint64_t>(page) * kPageSize, bytes.data(), bytes.size());
  }
  const bool changed = !dirty_.empty();
  dirty_.clear();
  if (changed || headerDirty_) {
    for (const MdxTag& tag : tags_) WriteTagHeader(tag);
    WriteFileHeader();
  }
}

void MdxFile::InsertKey(int tagIndex, const unsigned char* key, std::uint32_t recno) {
  if (!file_.Writable()) throw CatalogueError(file_.Path().string() + ": opened read-only");
  MdxTag& tag = tags_.at(tagIndex);
  const int kl = tag.keyLength;
  const std::size_t il = static_cast<std::size_t>(tag.itemLength);
  const int leafCapacity = LeafCapacity(tag, blockBytes_);
  const int innerCapacity = InnerCapacity(tag, blockBytes_);
  // Descend to the leaf, after every key equal to the new one, remembering the path.
  struct Step {
    std::uint32_t page;
    int index;
  };
  std::vector<Step> path;
  std::uint32_t page = tag.rootPage;
  for (int depth = 0;; ++depth) {
    if (depth > 32) throw CatalogueError(file_.Path().string() + ": tag " + tag.name + " is too deep (corrupt)");
    const MdxBlock b = ReadBlock(tag, page);
    int lo = 0, hi = b.count;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (std::memcmp(EntryKey(tag, b, mid), key, kl) <= 0) lo = mid + 1;
      else hi = mid;
    }
    path.push_back({page, lo});
    if (b.leaf) break;
    page = EntryPointer(tag, b, lo);
  }
  ++generation_;

  // An inner block is handled as n + 1 entries (pointer and greatest key under it); a leaf as n.
  auto writeBlock = [&](unsigned char* dst, const unsigned char* entries, int keys, bool inner) {
    std::memset(dst, 0, blockBytes_);
    PutLe32(dst, static_cast<std::uint32_t>(keys));
    std::memcpy(dst + kBlockHeader, entries, (keys + (inner ? 1 : 0)) * il);
  };
  std::vector<unsigned char> entry(il, 0);
  PutLe32(entry.data(), recno);
  std::memcpy(entry.data() + 4, key, kl);
  std::uint32_t rightPage = 0;  // after a split below: the new block right of the split one
  std::vector<unsigned char> newMax;  // a changed greatest key of the block below, to pass up
  for (std::size_t level = path.size(); level-- > 0;) {
    const bool inner = level + 1 < path.size();
    const Step step = path[level];
    unsigned char* b = MutableBlock(step.page);
    const int n = static_cast<int>(Le32(b));
    const int entries = n + (inner ? 1 : 0);
    std::vector<unsigned char>& items = items_;
    items.assign(static_cast<std::size_t>(entries + 1) * il, 0);
    std::memcpy(items.data(), b + kBlockHeader, static_cast<std::size_t>(entries) * il);
    const std::size_t at = static_cast<std::size_t>(step.index) * il;
    if (inner && entry.empty()) {
      // Nothing split below; only the greatest key of the last child may have grown.
      if (!newMax.empty() && step.index == n) {
        std::memcpy(b + kBlockHeader + at + 4, newMax.data(), kl);
        continue;
      }
      return;
    }
    std::memmove(items.data() + at + il, items.data() + at, items.size() - at - il);
    std::memcpy(items.data() + at, entry.data(), il);
    if (inner) {
      PutLe32(items.data() + at + il, rightPage);  // the old entry now leads to the right half
      if (!newMax.empty() && step.index == n) std::memcpy(items.data() + at + il + 4, newMax.data(), kl);
    }
    const int total = n + 1;
    const int capacity = inner ? innerCapacity : leafCapacity;
    const unsigned char* lastKey = items.data() + static_cast<std::size_t>(inner ? total : total - 1) * il + 4;
    if (total <= capacity) {
      // The greatest key changes only when the new key went to the end of the last child.
      const bool grew = inner ? (!newMax.empty() && step.index == n) : step.index == n;
      writeBlock(b, items.data(), total, inner);
      newMax.clear();
      if (grew) newMax.assign(lastKey, lastKey + kl);
      entry.clear();
      if (newMax.empty()) return;
      continue;
    }
    // Split. A leaf that overflows at its end (keys arriving in order) keeps its keys and starts a
    // fresh block, so that blocks filled in order stay full.
    const std::vector<unsigned char> maxOfAll(lastKey, lastKey + kl);
    const std::uint32_t newPage = AllocateBlock();
    unsigned char* nb = MutableBlock(newPage);
    b = MutableBlock(step.page);
    std::vector<unsigned char> separator(il, 0);
    if (!inner) {
      const int leftKeys = step.index == n ? n : total / 2;
      writeBlock(b, items.data(), leftKeys, false);
      writeBlock(nb, items.data() + static_cast<std::size_t>(leftKeys) * il, total - leftKeys, false);
      std::memcpy(separator.data() + 4, items.data() + static_cast<std::size_t>(leftKeys - 1) * il + 4, kl);
    } else {
      // Entries 0..m stay (m keys), m+1..total move right; key m is the left half's greatest.
      const int m = total / 2;
      writeBlock(b, items.data(), m, true);
      writeBlock(nb, items.data() + static_cast<std::size_t>(m + 1) * il, total - m - 1, true);
      std::memcpy(separator.data() + 4, items.data() + static_cast<std::size_t>(m) * il + 4, kl);
    }
    PutLe32(separator.data(), step.page);
    entry = separator;
    rightPage = newPage;
    newMax = maxOfAll;  // the right half's greatest key is the old block's (or the new one)
  }
  if (entry.empty()) return;
  // The root split: a new root over the two halves.
  const std::uint32_t rootPage = AllocateBlock();
  unsigned char* r = MutableBlock(rootPage);
  PutLe32(r, 1);
  std::memcpy(r + kBlockHeader, entry.data(), il);
  PutLe32(r + kBlockHeader + il, rightPage);
  std::memcpy(r + kBlockHeader + il + 4, newMax.data(), kl);
  tag.rootPage = rootPage;
  headerDirty_ = true;
}

}  // namespace zunar::catalogue
