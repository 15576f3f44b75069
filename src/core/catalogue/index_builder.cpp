#include "core/catalogue/index_builder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "core/catalogue/byte_order.h"
#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/key_expression.h"

namespace zunar::catalogue {
namespace {

// Records are read in slices of this many, one slice at a time per worker.
constexpr std::uint32_t kSlice = 4096;

// What one sorted run of a tag sorted on disk writes or reads at once at most.
constexpr std::size_t kRunBufferBytes = 1u << 20;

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

// Puts `count` keys of `kl` bytes each (one after another) in key order, equal keys in the order
// given: `order` receives their indexes. Sorted 16 key bytes at a time (most significant first):
// each pass orders fixed-width integers (radix sort for long runs), and only runs that are still
// equal go on to the next 16 bytes.
void SortKeys(const unsigned char* keys, std::size_t kl, std::size_t count, std::vector<std::uint32_t>& order) {
  std::vector<Item> items(count), scratch;
  for (std::size_t i = 0; i < count; ++i) items[i].index = static_cast<std::uint32_t>(i);
  const unsigned char* base = keys;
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

// One tag being built: its layout, how its keys are computed, and the keys of the records in hand.
struct TagWork {
  MdxTag tag;
  KeyExpression expression;
  std::unique_ptr<unsigned char[]> keys;  // keyLength bytes a record, in record order
  std::vector<std::uint32_t> order;
};

// What sorting a tag takes per record besides its key: the sort items twice and the order.
constexpr std::size_t kSortBytesPerRecord = 2 * sizeof(Item) + sizeof(std::uint32_t);

// Tags whose keys are computed in one pass over the table: their keys, and the sorting of as many
// of them as there are workers, take at most `budget` bytes (a tag bigger than that has a pass of
// its own). Biggest keys first.
std::vector<std::vector<std::size_t>> TagGroups(const std::vector<TagWork>& work, std::uint32_t count,
                                                std::size_t budget) {
  std::vector<std::size_t> bySize(work.size());
  for (std::size_t i = 0; i < bySize.size(); ++i) bySize[i] = i;
  std::stable_sort(bySize.begin(), bySize.end(),
                   [&](std::size_t a, std::size_t b) { return work[a].tag.keyLength > work[b].tag.keyLength; });
  std::vector<std::vector<std::size_t>> groups;
  std::size_t bytes = 0;
  for (std::size_t t : bySize) {
    auto need = [&] {
      const bool sortedAtOnce = groups.back().size() < Workers();
      return static_cast<std::size_t>(count) * (work[t].tag.keyLength + (sortedAtOnce ? kSortBytesPerRecord : 0));
    };
    if (groups.empty() || bytes + need() > budget) {
      groups.emplace_back();
      bytes = 0;
    }
    bytes += need();
    groups.back().push_back(t);
  }
  return groups;
}

// Whether the tag is too big to be sorted in memory within `budget`.
bool SortedOnDisk(const TagWork& w, std::uint32_t count, std::size_t budget) {
  return static_cast<std::size_t>(count) * (w.tag.keyLength + kSortBytesPerRecord) > budget;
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

// Computes the keys of records [from, to) (0-based) for the tags of `group`, each into its keys
// buffer from the start. The records are read in slices, side by side on the cores.
void ComputeKeys(const DbfTable& table, std::vector<TagWork>& work, const std::vector<std::size_t>& group,
                 std::uint32_t from, std::uint32_t to) {
  const std::size_t slices = (to - from + kSlice - 1) / kSlice;
  RunOnWorkers(slices, [&](std::size_t s) {
    const std::uint32_t first = from + static_cast<std::uint32_t>(s * kSlice);
    const std::uint32_t last = std::min<std::uint32_t>(to, first + kSlice);
    const std::size_t rl = table.RecordLength();
    thread_local std::vector<char> records;  // every byte is read into before it is used
    if (records.size() < (last - first) * rl) records.resize((last - first) * rl);
    table.ReadRecords(first + 1, last - first, records.data());
    for (std::uint32_t r = first; r < last; ++r) {
      const char* record = records.data() + (r - first) * rl;
      for (std::size_t t : group) {
        TagWork& w = work[t];
        w.expression.Evaluate(record, reinterpret_cast<char*>(w.keys.get()) + static_cast<std::size_t>(r - from) * w.tag.keyLength);
      }
    }
  });
}

// Writes the tag's blocks from the keys `next` hands out, into the places reserved for it.
void WriteTag(MdxFile& mdx, TagWork& w, std::uint32_t count, const KeySource& next) {
  const std::uint32_t first = w.tag.headerPage + mdx.PagesPerBlock();
  BlockWindow window(mdx, first);
  BuildTagBlocks(w.tag, mdx.BlockBytes(), mdx.PagesPerBlock(), first, count, next,
                 [&](std::uint32_t block) { return window.Block(block); });
  window.Flush();
}

// A scratch file for sorted runs. Its name is removed as soon as it is open, so that nothing is
// left behind whatever happens next; the space goes when it is closed.
class SpillFile {
 public:
  explicit SpillFile(const std::filesystem::path& besideOf) {
    std::filesystem::path folder = besideOf.parent_path();
    if (folder.empty()) folder = ".";
    std::string name = (folder / (besideOf.filename().string() + ".sort-XXXXXX")).string();
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) Fail(folder.string() + ": cannot create a temporary file for sorting");
    ::unlink(name.c_str());
    name_ = name;
  }
  ~SpillFile() { ::close(fd_); }
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;

  void Write(std::uint64_t offset, const unsigned char* data, std::size_t len) {
    while (len > 0) {
      const ssize_t w = ::pwrite(fd_, data, len, static_cast<off_t>(offset));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) Fail(name_ + ": cannot write");
      data += w;
      offset += static_cast<std::uint64_t>(w);
      len -= static_cast<std::size_t>(w);
    }
  }

  void Read(std::uint64_t offset, unsigned char* data, std::size_t len) const {
    while (len > 0) {
      const ssize_t r = ::pread(fd_, data, len, static_cast<off_t>(offset));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) Fail(name_ + ": cannot read");
      if (r == 0) throw CatalogueError(name_ + ": unexpected end of file");
      data += r;
      offset += static_cast<std::uint64_t>(r);
      len -= static_cast<std::size_t>(r);
    }
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) {
    throw CatalogueError(what + (errno ? std::string(" (") + std::strerror(errno) + ")" : ""));
  }

  int fd_ = -1;
  std::string name_;
};

// One sorted run in the spill file during the merge: entries of a 4-byte record index and the key,
// read ahead a buffer at a time.
class RunReader {
 public:
  RunReader(const SpillFile& file, std::uint64_t from, std::uint64_t to, std::size_t entry, std::size_t bufferEntries)
      : file_(file), next_(from), end_(to), entry_(entry), buffer_(bufferEntries * entry) {
    Refill();
  }

  bool Done() const { return at_ == filled_; }
  const unsigned char* Entry() const { return buffer_.data() + at_; }

  void Advance() {
    at_ += entry_;
    if (at_ == filled_) Refill();
  }

 private:
  void Refill() {
    at_ = 0;
    filled_ = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), end_ - next_));
    file_.Read(next_, buffer_.data(), filled_);
    next_ += filled_;
  }

  const SpillFile& file_;
  std::uint64_t next_, end_;
  std::size_t entry_;
  std::vector<unsigned char> buffer_;
  std::size_t at_ = 0, filled_ = 0;
};

// A tag too big for the budget: the records are taken a budget's worth at a time, cut into runs
// that are sorted side by side and written to a spill file beside the index; the runs are then
// merged straight into the block writer. Equal keys come out by record number, as from
// the sort in memory, so the blocks are the same.
void BuildTagThroughDisk(const DbfTable& table, MdxFile& mdx, std::vector<TagWork>& work, std::size_t t,
                         std::uint32_t count, const IndexBuildLimits& limits) {
  TagWork& w = work[t];
  const std::size_t kl = w.tag.keyLength;
  const std::size_t entry = 4 + kl;
  const std::uint32_t batch =
      static_cast<std::uint32_t>(std::clamp<std::size_t>(limits.memoryBudget / (kl + kSortBytesPerRecord), 1, count));
  const std::uint32_t runLength = std::max<std::uint32_t>(1, (batch + Workers() - 1) / Workers());
  SpillFile spill(limits.spillFolder.empty() ? mdx.Path() : limits.spillFolder / mdx.Path().filename());

  struct Run {
    std::uint32_t from, to;
  };
  std::vector<Run> runs;
  w.keys.reset(new unsigned char[static_cast<std::size_t>(batch) * kl]);
  for (std::uint32_t from = 0; from < count; from += batch) {
    const std::uint32_t to = std::min<std::uint32_t>(count, from + batch);
    ComputeKeys(table, work, {t}, from, to);
    const std::size_t firstRun = runs.size();
    for (std::uint32_t r = from; r < to; r += runLength) runs.push_back({r, std::min<std::uint32_t>(to, r + runLength)});
    RunOnWorkers(runs.size() - firstRun, [&](std::size_t j) {
      const Run run = runs[firstRun + j];
      const unsigned char* keys = w.keys.get() + static_cast<std::size_t>(run.from - from) * kl;
      std::vector<std::uint32_t> order;
      SortKeys(keys, kl, run.to - run.from, order);
      // Entries lie in the file at their run's place: entry size times the run's first record.
      std::vector<unsigned char> out(std::clamp<std::size_t>(kRunBufferBytes / entry, 1, order.size()) * entry);
      std::uint64_t offset = static_cast<std::uint64_t>(run.from) * entry;
      std::size_t used = 0;
      for (std::uint32_t i : order) {
        PutLe32(out.data() + used, run.from + i);
        std::memcpy(out.data() + used + 4, keys + static_cast<std::size_t>(i) * kl, kl);
        used += entry;
        if (used == out.size()) {
          spill.Write(offset, out.data(), used);
          offset += used;
          used = 0;
        }
      }
      spill.Write(offset, out.data(), used);
    });
  }
  w.keys.reset();

  const std::size_t readAhead =
      std::clamp<std::size_t>(limits.memoryBudget / runs.size(), entry, std::max(entry, kRunBufferBytes)) / entry;
  std::vector<RunReader> readers;
  readers.reserve(runs.size());
  for (const Run& run : runs) {
    readers.emplace_back(spill, static_cast<std::uint64_t>(run.from) * entry, static_cast<std::uint64_t>(run.to) * entry,
                         entry, readAhead);
  }
  // A heap of the runs by their current entry: smallest key first, equal keys by record number.
  auto later = [&](std::size_t x, std::size_t y) {
    const unsigned char* a = readers[x].Entry();
    const unsigned char* b = readers[y].Entry();
    const int c = std::memcmp(a + 4, b + 4, kl);
    return c != 0 ? c > 0 : Le32(a) > Le32(b);
  };
  std::vector<std::size_t> heap;
  for (std::size_t r = 0; r < readers.size(); ++r) heap.push_back(r);
  std::make_heap(heap.begin(), heap.end(), later);
  // The run handed out last moves on only when the next key is asked for: its key stays valid.
  bool handedOut = false;
  WriteTag(mdx, w, count, [&](std::uint32_t& record) -> const unsigned char* {
    if (handedOut) {
      readers[heap.back()].Advance();
      if (readers[heap.back()].Done()) {
        heap.pop_back();
      } else {
        std::push_heap(heap.begin(), heap.end(), later);
      }
    }
    if (heap.empty()) throw CatalogueError(mdx.Path().string() + ": sorted runs ended early");
    std::pop_heap(heap.begin(), heap.end(), later);
    handedOut = true;
    const unsigned char* e = readers[heap.back()].Entry();
    record = Le32(e);
    return e + 4;
  });
}

}  // namespace

std::filesystem::path IndexPathOf(const std::filesystem::path& tablePath) {
  std::filesystem::path p = tablePath;
  p.replace_extension(".mdx");
  return p;
}

void CreateTags(const DbfTable& table, MdxFile& mdx, const std::vector<TagDefinition>& tags,
                const IndexBuildLimits& limits) {
  std::vector<TagWork> work(tags.size());
  for (std::size_t t = 0; t < tags.size(); ++t) {
    if (mdx.FindTag(tags[t].name) >= 0) throw CatalogueError(mdx.Path().string() + ": tag " + tags[t].name + " exists");
    work[t].expression = KeyExpression(tags[t].expression, table.Fields());
    work[t].tag = CharacterTagLayout(tags[t].name, tags[t].expression, work[t].expression.KeyLength(), mdx.BlockBytes());
  }
  const std::uint32_t count = table.RecordCount();

  // Places in the file are handed out in tag order before any tag is built, so the file does not
  // depend on the order in which the tags are built.
  for (TagWork& w : work) w.tag.headerPage = mdx.ReserveBlocks(1 + TagBlockCount(w.tag, mdx.BlockBytes(), count));

  for (const std::vector<std::size_t>& group : TagGroups(work, count, limits.memoryBudget)) {
    if (group.size() == 1 && SortedOnDisk(work[group[0]], count, limits.memoryBudget)) {
      BuildTagThroughDisk(table, mdx, work, group[0], count, limits);
      continue;
    }
    for (std::size_t t : group) work[t].keys.reset(new unsigned char[static_cast<std::size_t>(count) * work[t].tag.keyLength]);
    // Every record is read once per group; all the group's keys are taken from it.
    ComputeKeys(table, work, group, 0, count);

    // Each tag is sorted and written by one worker, biggest keys first so that the cores finish
    // together; the blocks go to the file a window at a time.
    RunOnWorkers(group.size(), [&](std::size_t j) {
      TagWork& w = work[group[j]];
      SortKeys(w.keys.get(), w.tag.keyLength, count, w.order);
      const unsigned char* keys = w.keys.get();
      const std::size_t kl = w.tag.keyLength;
      std::size_t i = 0;
      WriteTag(mdx, w, count, [&](std::uint32_t& record) {
        record = w.order[i++];
        return keys + static_cast<std::size_t>(record) * kl;
      });
      w.keys.reset();
      std::vector<std::uint32_t>().swap(w.order);
    });
  }
  for (TagWork& w : work) mdx.AddTag(w.tag);
}

void RebuildIndex(const std::filesystem::path& tablePath, const std::string& key, const std::vector<TagDefinition>& tags,
                  const IndexBuildLimits& limits) {
  DbfTable table(tablePath, key, DbfTable::Access::kReadWrite, true);
  const std::filesystem::path indexPath = IndexPathOf(tablePath);
  std::error_code ec;
  std::filesystem::remove(indexPath, ec);
  MdxFile::Create(indexPath, tablePath.stem().string());
  try {
    MdxFile mdx(indexPath, true, true);
    CreateTags(table, mdx, tags, limits);
    mdx.Flush();
  } catch (...) {
    // A half-built index is worse than none: the table is left without one.
    std::filesystem::remove(indexPath, ec);
    throw;
  }
  table.SetProductionIndexFlag(true);
  table.Close();
}

}  // namespace zunar::catalogue
