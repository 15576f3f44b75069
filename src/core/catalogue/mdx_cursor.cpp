#include "core/catalogue/mdx_cursor.h"

#include <algorithm>
#include <cstring>

#include "core/catalogue/catalogue_error.h"

namespace zunar::catalogue {
namespace {
constexpr std::size_t kMaxHeight = 32;
}

TagCursor::TagCursor(const MdxFile& file, int tagIndex) : file_(&file), tagIndex_(tagIndex) {
  if (tagIndex < 0 || static_cast<std::size_t>(tagIndex) >= file.Tags().size()) {
    throw CatalogueError(file.Path().string() + ": no such tag");
  }
  if (Tag().keyType != 'C') {
    throw CatalogueError(file.Path().string() + ": tag " + Tag().name + " has keys of type " + Tag().keyType +
                         "; only character keys are supported");
  }
  Reset();
}

void TagCursor::Reset() {
  path_.clear();
  valid_ = false;
  eof_ = bof_ = true;
  leafVisits_ = 0;
  if (generation_ != file_->Generation()) {
    generation_ = file_->Generation();
    counts_.clear();
    // The height: every leaf lies at the depth of the leftmost one.
    height_ = 0;
    std::uint32_t page = Tag().rootPage;
    while (true) {
      if (++height_ > kMaxHeight) throw CatalogueError(file_->Path().string() + ": tag " + Tag().name + " is corrupt (too deep)");
      const MdxBlock b = file_->ReadBlock(Tag(), page);
      if (b.leaf) break;
      page = file_->EntryPointer(Tag(), b, 0);
    }
  }
}

MdxBlock TagCursor::Block(std::uint32_t page, std::size_t depth) {
  const MdxBlock b = file_->ReadBlock(Tag(), page);
  if (b.leaf != (depth + 1 == height_)) {
    throw CatalogueError(file_->Path().string() + ": tag " + Tag().name + " is corrupt (unbalanced tree at block " +
                         std::to_string(page) + ")");
  }
  return b;
}

void TagCursor::CountLeafVisit() {
  // A sound tree has no more leaves than the file has blocks; more means pointers go round.
  if (++leafVisits_ > file_->PageCount() / file_->PagesPerBlock() + 1) {
    throw CatalogueError(file_->Path().string() + ": tag " + Tag().name + " is corrupt (blocks linked in a loop)");
  }
}

bool TagCursor::DescendEdge(bool leftmost) {
  // From the inner step at the end of the path down to a leaf at its left or right edge.
  while (true) {
    const Step& s = path_.back();
    const MdxBlock parent = Block(s.page, path_.size() - 1);
    if (parent.leaf) break;
    const std::uint32_t child = file_->EntryPointer(Tag(), parent, s.index);
    const MdxBlock b = Block(child, path_.size());
    path_.push_back({child, leftmost ? 0 : (b.leaf ? b.count - 1 : b.count), b.count});
  }
  CountLeafVisit();
  return path_.back().count > 0;
}

bool TagCursor::StepLeaf(bool forward) {
  // Moves to the next (or previous) leaf that holds keys; false at the end of the order.
  while (true) {
    do {
      path_.pop_back();
      if (path_.empty()) return false;
      Step& s = path_.back();
      if (forward ? s.index < s.count : s.index > 0) {
        s.index += forward ? 1 : -1;
        break;
      }
    } while (true);
    if (DescendEdge(forward)) return true;
  }
}

bool TagCursor::First() {
  Reset();
  const MdxBlock root = Block(Tag().rootPage, 0);
  path_.push_back({Tag().rootPage, 0, root.count});
  bool ok = root.leaf ? (CountLeafVisit(), root.count > 0) : DescendEdge(true);
  if (!ok) ok = StepLeaf(true);
  valid_ = ok;
  eof_ = !ok;
  bof_ = !ok;
  return ok;
}

bool TagCursor::Last() {
  Reset();
  const MdxBlock root = Block(Tag().rootPage, 0);
  path_.push_back({Tag().rootPage, root.leaf ? root.count - 1 : root.count, root.count});
  bool ok = root.leaf ? (CountLeafVisit(), root.count > 0) : DescendEdge(false);
  if (!ok) ok = StepLeaf(false);
  valid_ = ok;
  eof_ = !ok;
  bof_ = !ok;
  return ok;
}

bool TagCursor::Next() {
  if (!valid_) return false;
  Step& leaf = path_.back();
  if (++leaf.index < leaf.count) return true;
  if (StepLeaf(true)) return true;
  valid_ = false;
  eof_ = true;
  return false;
}

bool TagCursor::Prior() {
  if (!valid_) return false;
  Step& leaf = path_.back();
  if (--leaf.index >= 0) return true;
  if (StepLeaf(false)) return true;
  valid_ = false;
  bof_ = true;
  return false;
}

bool TagCursor::Seek(std::string_view keyIn, bool exact) {
  Reset();
  // An exact match is on the whole key: a shorter text stands for itself padded with blanks.
  std::string padded;
  std::string_view key = keyIn;
  if (exact) {
    padded.assign(keyIn.substr(0, static_cast<std::size_t>(Tag().keyLength)));
    padded.resize(static_cast<std::size_t>(Tag().keyLength), ' ');
    key = padded;
  }
  const std::size_t len = std::min<std::size_t>(key.size(), static_cast<std::size_t>(Tag().keyLength));
  auto below = [&](const unsigned char* entry) {
    return std::memcmp(entry, key.data(), len) < 0;
  };
  std::uint32_t page = Tag().rootPage;
  while (true) {
    const MdxBlock b = Block(page, path_.size());
    int lo = 0, hi = b.count;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (below(file_->EntryKey(Tag(), b, mid))) lo = mid + 1;
      else hi = mid;
    }
    path_.push_back({page, lo, b.count});
    if (b.leaf) break;
    page = file_->EntryPointer(Tag(), b, lo);
  }
  CountLeafVisit();
  bool ok = path_.back().index < path_.back().count;
  if (!ok) ok = StepLeaf(true);
  valid_ = ok;
  eof_ = !ok;
  bof_ = false;
  if (!ok) return false;
  return !exact || std::memcmp(Key().data(), key.data(), len) == 0;
}

std::uint32_t TagCursor::Recno() const {
  if (!valid_) return 0;
  const Step& s = path_.back();
  const MdxBlock b = file_->ReadBlock(Tag(), s.page);
  return file_->EntryPointer(Tag(), b, s.index);
}

std::string_view TagCursor::Key() const {
  if (!valid_) return {};
  const Step& s = path_.back();
  const MdxBlock b = file_->ReadBlock(Tag(), s.page);
  return {reinterpret_cast<const char*>(file_->EntryKey(Tag(), b, s.index)), static_cast<std::size_t>(Tag().keyLength)};
}

std::uint64_t TagCursor::SubtreeCount(std::uint32_t page, std::size_t depth) {
  const MdxBlock b = Block(page, depth);
  if (b.leaf) {
    CountLeafVisit();
    return static_cast<std::uint64_t>(b.count);
  }
  if (auto it = counts_.find(page); it != counts_.end()) return it->second;
  std::uint64_t total = 0;
  for (int i = 0; i <= b.count; ++i) total += SubtreeCount(file_->EntryPointer(Tag(), Block(page, depth), i), depth + 1);
  counts_.emplace(page, total);
  return total;
}

std::uint64_t TagCursor::Count() {
  if (generation_ != file_->Generation()) {
    // The tree changed under us: start over from the first key.
    First();
  }
  const std::uint64_t saved = leafVisits_;
  leafVisits_ = 0;
  const std::uint64_t n = SubtreeCount(Tag().rootPage, 0);
  leafVisits_ = saved;
  return n;
}

bool TagCursor::MoveTo(std::uint64_t n) {
  const std::uint64_t total = Count();
  Reset();
  if (n >= total) {
    eof_ = true;
    bof_ = total == 0;
    return false;
  }
  std::uint32_t page = Tag().rootPage;
  while (true) {
    const MdxBlock b = Block(page, path_.size());
    if (b.leaf) {
      path_.push_back({page, static_cast<int>(n), b.count});
      break;
    }
    int i = 0;
    for (; i < b.count; ++i) {
      const std::uint64_t c = SubtreeCount(file_->EntryPointer(Tag(), b, i), path_.size() + 1);
      if (n < c) break;
      n -= c;
    }
    path_.push_back({page, i, b.count});
    page = file_->EntryPointer(Tag(), b, i);
  }
  leafVisits_ = 0;
  valid_ = path_.back().index < path_.back().count;
  eof_ = bof_ = !valid_;
  if (!valid_) throw CatalogueError(file_->Path().string() + ": tag " + Tag().name + " is corrupt (counts disagree)");
  return true;
}

std::uint64_t TagCursor::Position() {
  if (!valid_) return 0;
  std::uint64_t pos = 0;
  for (std::size_t d = 0; d + 1 < path_.size(); ++d) {
    const MdxBlock b = Block(path_[d].page, d);
    for (int i = 0; i < path_[d].index; ++i) pos += SubtreeCount(file_->EntryPointer(Tag(), b, i), d + 1);
  }
  leafVisits_ = 0;
  return pos + static_cast<std::uint64_t>(path_.back().index);
}

}  // namespace zunar::catalogue
