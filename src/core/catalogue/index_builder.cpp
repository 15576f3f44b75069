#include "core/catalogue/index_builder.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/key_expression.h"

namespace zunar::catalogue {
namespace {

// Records are read in slices of this many, one slice at a time per worker.
constexpr std::uint32_t kSlice = 4096;

unsigned Workers() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 2 : std::min(n, 4u);
}

std::uint64_t BigEndian64(const unsigned char* p, std::size_t avail) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v = (v << 8) | (i < avail ? p[i] : 0);
  return v;
}

// Sorts the keys of one tag (key order, then record order) and builds its blocks.
struct TagWork {
  MdxTag tag;
  KeyExpression expression;
  std::vector<unsigned char> keys;  // count * keyLength
  std::vector<std::uint32_t> recnos;
  std::vector<unsigned char> blocks;

  void Sort(std::size_t count) {
    const std::size_t kl = tag.keyLength;
    struct Item {
      std::uint64_t a, b;
      std::uint32_t index;
    };
    std::vector<Item> items(count);
    for (std::size_t i = 0; i < count; ++i) {
      const unsigned char* k = keys.data() + i * kl;
      items[i] = {BigEndian64(k, kl), kl > 8 ? BigEndian64(k + 8, kl - 8) : 0, static_cast<std::uint32_t>(i)};
    }
    const unsigned char* base = keys.data();
    std::sort(items.begin(), items.end(), [&](const Item& x, const Item& y) {
      if (x.a != y.a) return x.a < y.a;
      if (x.b != y.b) return x.b < y.b;
      if (kl > 16) {
        const int c = std::memcmp(base + x.index * kl + 16, base + y.index * kl + 16, kl - 16);
        if (c != 0) return c < 0;
      }
      return x.index < y.index;
    });
    std::vector<unsigned char> sorted(count * kl);
    recnos.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      std::memcpy(sorted.data() + i * kl, base + items[i].index * kl, kl);
      recnos[i] = items[i].index + 1;
    }
    keys = std::move(sorted);
  }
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
  for (TagWork& w : work) w.keys.resize(static_cast<std::size_t>(count) * w.tag.keyLength);

  // Every record is read once; all tags' keys are taken from it.
  const std::size_t slices = (count + kSlice - 1) / kSlice;
  RunOnWorkers(slices, [&](std::size_t s) {
    std::string record(table.RecordLength(), ' ');
    const std::uint32_t from = static_cast<std::uint32_t>(s * kSlice);
    const std::uint32_t to = std::min<std::uint32_t>(count, from + kSlice);
    for (std::uint32_t r = from; r < to; ++r) {
      table.ReadRecord(r + 1, record.data());
      for (TagWork& w : work) w.expression.Evaluate(record.data(), reinterpret_cast<char*>(w.keys.data()) + static_cast<std::size_t>(r) * w.tag.keyLength);
    }
  });

  // Biggest keys first, so that the two cores finish together.
  std::vector<std::size_t> order(work.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return work[a].tag.keyLength > work[b].tag.keyLength; });
  RunOnWorkers(order.size(), [&](std::size_t j) { work[order[j]].Sort(count); });

  // Places in the file are handed out in tag order; the blocks are then built side by side.
  for (TagWork& w : work) {
    const std::uint32_t blocks = TagBlockCount(w.tag, mdx.BlockBytes(), count);
    w.tag.headerPage = mdx.ReserveBlocks(1 + blocks);
  }
  RunOnWorkers(work.size(), [&](std::size_t j) {
    TagWork& w = work[j];
    w.blocks = BuildTagBlocks(w.tag, mdx.BlockBytes(), mdx.PagesPerBlock(), w.tag.headerPage + mdx.PagesPerBlock(),
                              w.keys.data(), w.recnos.data(), count);
    std::vector<unsigned char>().swap(w.keys);
  });
  for (TagWork& w : work) {
    mdx.AddTag(w.tag, w.blocks);
    std::vector<unsigned char>().swap(w.blocks);
  }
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
