#include "core/catalogue/index_builder.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/key_expression.h"

namespace zunar::catalogue {
namespace {

// Records are read in slices of this many, one slice at a time per worker.
constexpr std::uint32_t kSlice = 4096;

// The keys held in memory at once while tags are built (the sorting needs about 52 bytes per
// record and tag on top, for the tags being sorted).
constexpr std::size_t kKeyBudget = 128u << 20;

unsigned Workers() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 2 : std::min(n, 4u);
}

std::uint64_t BigEndian64(const unsigned char* p, std::size_t avail) {
  if (avail >= 8) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return __builtin_bswap64(v);
  }
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v = (v << 8) | (i < avail ? p[i] : 0);
  return v;
}

// 16 key bytes as two integers, and the record index.
struct Item {
  std::uint64_t a, b;
  std::uint32_t index;
};

// Orders items by (a, b), keeping the given order of equal ones (they arrive in record order): an
// LSD radix sort over 16-bit digits for long runs, skipping digits that are the same everywhere.
void SortItems(Item* first, Item* last, std::vector<Item>& scratch) {
  const std::size_t n = static_cast<std::size_t>(last - first);
  if (n < 2048) {
    std::stable_sort(first, last, [](const Item& x, const Item& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
    return;
  }
  scratch.resize(std::max(scratch.size(), n));
  std::vector<std::uint32_t> counts(65536);
  Item* from = first;
  Item* to = scratch.data();
  for (int digit = 0; digit < 8; ++digit) {
    const int shift = (digit % 4) * 16;
    const bool low = digit < 4;  // b first, then a
    auto digitOf = [&](const Item& it) { return static_cast<std::uint32_t>(((low ? it.b : it.a) >> shift) & 0xFFFF); };
    std::fill(counts.begin(), counts.end(), 0);
    for (std::size_t i = 0; i < n; ++i) ++counts[digitOf(from[i])];
    if (counts[digitOf(from[0])] == n) continue;  // the same digit everywhere
    std::uint32_t sum = 0;
    for (std::uint32_t& c : counts) {
      const std::uint32_t here = c;
      c = sum;
      sum += here;
    }
    for (std::size_t i = 0; i < n; ++i) to[counts[digitOf(from[i])]++] = from[i];
    std::swap(from, to);
  }
  if (from != first) std::copy(from, from + n, first);
}

// Puts the record indexes of one tag in key order (equal keys in record order) and lays out its
// blocks.
struct TagWork {
  MdxTag tag;
  KeyExpression expression;
  std::unique_ptr<unsigned char[]> keys;  // count * keyLength, in record order
  std::vector<std::uint32_t> order;

  // Sorted 16 key bytes at a time (most significant first): each pass orders fixed-width integers
  // (radix sort for long runs), and only runs that are still equal go on to the next 16 bytes.
  void Sort(std::size_t count) {
    const std::size_t kl = tag.keyLength;
    std::vector<Item> items(count), scratch;
    for (std::size_t i = 0; i < count; ++i) items[i].index = static_cast<std::uint32_t>(i);
    const unsigned char* base = keys.get();
    auto load = [&](Item* from, Item* to, std::size_t offset) {
      for (Item* it = from; it != to; ++it) {
        const unsigned char* k = base + static_cast<std::size_t>(it->index) * kl + offset;
        it->a = BigEndian64(k, kl - offset);
        it->b = kl - offset > 8 ? BigEndian64(k + 8, kl - offset - 8) : 0;
      }
    };
    struct Range {
      std::size_t from, to, offset;
    };
    std::vector<Range> pending{{0, count, 0}};
    while (!pending.empty()) {
      const Range r = pending.back();
      pending.pop_back();
      if (r.to - r.from < 2) continue;
      Item* first = items.data() + r.from;
      Item* last = items.data() + r.to;
      load(first, last, r.offset);
      bool allEqual = true;
      for (Item* it = first + 1; it != last && allEqual; ++it) allEqual = it->a == first->a && it->b == first->b;
      if (allEqual) {
        // Already in record order; done unless later bytes differ.
        if (r.offset + 16 >= kl) continue;
        const unsigned char* k0 = base + static_cast<std::size_t>(first->index) * kl;
        bool restEqual = true;
        for (Item* it = first + 1; it != last && restEqual; ++it) {
          restEqual = std::memcmp(base + static_cast<std::size_t>(it->index) * kl + r.offset + 16, k0 + r.offset + 16,
                                  kl - r.offset - 16) == 0;
        }
        if (!restEqual) pending.push_back({r.from, r.to, r.offset + 16});
        continue;
      }
      SortItems(first, last, scratch);
      if (r.offset + 16 >= kl) continue;
      for (std::size_t i = r.from; i < r.to;) {
        std::size_t j = i + 1;
        while (j < r.to && items[j].a == items[i].a && items[j].b == items[i].b) ++j;
        if (j - i > 1) pending.push_back({i, j, r.offset + 16});
        i = j;
      }
    }
    order.resize(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = items[i].index;
  }
};

// Tags whose keys are computed in one pass over the table: together they hold at most kKeyBudget
// bytes of keys (a tag bigger than that has a pass of its own). Biggest keys first.
std::vector<std::vector<std::size_t>> TagGroups(const std::vector<TagWork>& work, std::uint32_t count) {
  std::vector<std::size_t> bySize(work.size());
  for (std::size_t i = 0; i < bySize.size(); ++i) bySize[i] = i;
  std::stable_sort(bySize.begin(), bySize.end(),
                   [&](std::size_t a, std::size_t b) { return work[a].tag.keyLength > work[b].tag.keyLength; });
  std::vector<std::vector<std::size_t>> groups;
  std::size_t bytes = 0;
  for (std::size_t t : bySize) {
    const std::size_t need = static_cast<std::size_t>(count) * work[t].tag.keyLength;
    if (groups.empty() || bytes + need > kKeyBudget) {
      groups.emplace_back();
      bytes = 0;
    }
    groups.back().push_back(t);
    bytes += need;
  }
  return groups;
}

// The blocks of one tag on their way to the file: filled in order in a buffer of a few hundred
// blocks, written out whenever it is full.
class BlockWindow {
 public:
  BlockWindow(MdxFile& mdx, std::uint32_t firstPage)
      : mdx_(mdx), firstPage_(firstPage), buffer_(static_cast<std::size_t>(kWindowBlocks) * mdx.BlockBytes()) {}

  unsigned char* Block(std::uint32_t block) {
    if (block != written_ + filled_) throw CatalogueError(mdx_.Path().string() + ": index blocks out of order");
    if (filled_ == kWindowBlocks) Flush();
    unsigned char* b = buffer_.data() + static_cast<std::size_t>(filled_) * mdx_.BlockBytes();
    std::memset(b, 0, mdx_.BlockBytes());
    ++filled_;
    return b;
  }

  void Flush() {
    if (filled_ == 0) return;
    mdx_.WriteBlocks(firstPage_ + written_ * mdx_.PagesPerBlock(), buffer_.data(), filled_);
    written_ += filled_;
    filled_ = 0;
  }

 private:
  static constexpr std::uint32_t kWindowBlocks = 512;
  MdxFile& mdx_;
  std::uint32_t firstPage_;
  std::vector<unsigned char> buffer_;
  std::uint32_t written_ = 0, filled_ = 0;
};

template <typename Fn>
void RunOnWorkers(std::size_t jobs, Fn fn) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr error;
  std::mutex errorMutex;
  auto worker = [&] {
    try {
      for (std::size_t j; (j = next.fetch_add(1)) < jobs;) fn(j);
    } catch (...) {
      std::lock_guard lock(errorMutex);
      if (!error) error = std::current_exception();
      next = jobs;
    }
  };
  std::vector<std::thread> threads;
  const unsigned n = std::min<std::size_t>(Workers(), jobs);
  for (unsigned i = 1; i < n; ++i) threads.emplace_back(worker);
  worker();
  for (auto& t : threads) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace

std::filesystem::path IndexPathOf(const std::filesystem::path& tablePath) {
  std::filesystem::path p = tablePath;
  p.replace_extension(".mdx");
  return p;
}

void CreateTags(const DbfTable& table, MdxFile& mdx, const std::vector<TagDefinition>& tags) {
  std::vector<TagWork> work(tags.size());
  for (std::size_t t = 0; t < tags.size(); ++t) {
    if (mdx.FindTag(tags[t].name) >= 0) throw CatalogueError(mdx.Path().string() + ": tag " + tags[t].name + " exists");
    work[t].expression = KeyExpression(tags[t].expression, table.Fields());
    work[t].tag = CharacterTagLayout(tags[t].name, tags[t].expression, work[t].expression.KeyLength(), mdx.BlockBytes());
  }
  const std::uint32_t count = table.RecordCount();

  // Places in the file are handed out in tag order before any tag is built, so the file does not
  // depend on the order in which the tags are built.
  std::vector<std::uint32_t> blockCounts;
  for (TagWork& w : work) {
    blockCounts.push_back(TagBlockCount(w.tag, mdx.BlockBytes(), count));
    w.tag.headerPage = mdx.ReserveBlocks(1 + blockCounts.back());
  }

  for (const std::vector<std::size_t>& group : TagGroups(work, count)) {
    for (std::size_t t : group) work[t].keys.reset(new unsigned char[static_cast<std::size_t>(count) * work[t].tag.keyLength]);

    // Every record is read once per group; all the group's keys are taken from it.
    const std::size_t slices = (count + kSlice - 1) / kSlice;
    RunOnWorkers(slices, [&](std::size_t s) {
      const std::uint32_t from = static_cast<std::uint32_t>(s * kSlice);
      const std::uint32_t to = std::min<std::uint32_t>(count, from + kSlice);
      const std::size_t rl = table.RecordLength();
      thread_local std::vector<char> records;  // every byte is read into before it is used
      if (records.size() < (to - from) * rl) records.resize((to - from) * rl);
      table.ReadRecords(from + 1, to - from, records.data());
      for (std::uint32_t r = from; r < to; ++r) {
        const char* record = records.data() + (r - from) * rl;
        for (std::size_t t : group) {
          TagWork& w = work[t];
          w.expression.Evaluate(record, reinterpret_cast<char*>(w.keys.get()) + static_cast<std::size_t>(r) * w.tag.keyLength);
        }
      }
    });

    // Each tag is sorted and written by one worker, biggest keys first so that the cores finish
    // together; the blocks go to the file a window at a time.
    RunOnWorkers(group.size(), [&](std::size_t j) {
      TagWork& w = work[group[j]];
      w.Sort(count);
      const std::uint32_t first = w.tag.headerPage + mdx.PagesPerBlock();
      BlockWindow window(mdx, first);
      BuildTagBlocks(w.tag, mdx.BlockBytes(), mdx.PagesPerBlock(), first, w.keys.get(), w.order.data(), count,
                     [&](std::uint32_t block) { return window.Block(block); });
      window.Flush();
      w.keys.reset();
      std::vector<std::uint32_t>().swap(w.order);
    });
  }
  for (TagWork& w : work) mdx.AddTag(w.tag);
}

void RebuildIndex(const std::filesystem::path& tablePath, const std::string& key, const std::vector<TagDefinition>& tags) {
  DbfTable table(tablePath, key, DbfTable::Access::kReadWrite, true);
  const std::filesystem::path indexPath = IndexPathOf(tablePath);
  std::error_code ec;
  std::filesystem::remove(indexPath, ec);
  MdxFile::Create(indexPath, tablePath.stem().string());
  {
    MdxFile mdx(indexPath, true, true);
    CreateTags(table, mdx, tags);
    mdx.Flush();
  }
  table.SetProductionIndexFlag(true);
  table.Close();
}

}  // namespace zunar::catalogue
