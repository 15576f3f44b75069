// A position in one tag of an index file: walk both ways in key order, seek a key with an equal or
// greater-or-equal match, and jump to the n-th key of the order (for the offer grid).
//
// The cursor keeps only the path from the root to the current leaf. Jumping to the n-th key needs
// the number of keys under each inner block; those counts are gathered the first time they are
// needed and kept (a few bytes per inner block), so a million rows scroll without walking them.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/catalogue/mdx_file.h"

namespace zunar::catalogue {

class TagCursor {
 public:
  TagCursor(const MdxFile& file, int tagIndex);

  const MdxTag& Tag() const { return file_->Tags().at(tagIndex_); }

  // Each returns whether the cursor now stands on a key.
  bool First();
  bool Last();
  bool Next();
  bool Prior();
  // Positions on the first key whose leading bytes (as many as `key` has, at most the key length)
  // are greater than or equal to `key`. With `exact`, the whole key must equal `key` padded with
  // blanks (so "AB" finds "AB   " but not "ABC"), and the position is the first key not below it.
  bool Seek(std::string_view key, bool exact);
  // Positions on the key with ordinal `n` (0-based) of the tag's order.
  bool MoveTo(std::uint64_t n);

  bool Valid() const { return valid_; }
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  std::uint32_t Recno() const;
  std::string_view Key() const;
  // Ordinal of the current key (0-based).
  std::uint64_t Position();
  // Number of keys in the tag.
  std::uint64_t Count();

 private:
  struct Step {
    std::uint32_t page;
    int index;  // leaf: entry; inner: child (0..count)
    int count;
  };
  MdxBlock Block(std::uint32_t page, std::size_t depth);
  void Reset();
  bool DescendEdge(bool leftmost);
  bool StepLeaf(bool forward);
  std::uint64_t SubtreeCount(std::uint32_t page, std::size_t depth);
  void CountLeafVisit();

  const MdxFile* file_;
  int tagIndex_;
  std::vector<Step> path_;
  std::size_t height_ = 0;
  std::uint64_t generation_ = ~0ull;
  bool valid_ = false;
  bool eof_ = true;
  bool bof_ = true;
  std::uint64_t leafVisits_ = 0;
  std::unordered_map<std::uint32_t, std::uint64_t> counts_;
};

}  // namespace zunar::catalogue
