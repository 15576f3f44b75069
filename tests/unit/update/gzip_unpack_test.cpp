// Unpacking downloaded gzip files: a good one, and the broken ones that must leave nothing behind.
#include <gtest/gtest.h>
#include <zlib.h>

#include "core/update/gzip_unpack.h"
#include "support/temp_dir.h"

namespace zunar::update {
namespace {

using testing::TempDir;

// Writes the text through zlib's gz calls into a file in a temporary folder and returns that
// file's bytes. The folder is gone after the return, so only the bytes leave the function.
std::string Gzipped(const std::string& text) {
  TempDir dir;
  gzFile out = gzopen(dir.File("x.gz").c_str(), "wb");
  gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
  gzclose(out);
  return dir.Read("x.gz");
}

// The progress callback runs once per block: 3,000,000 bytes give three calls. A result of 0 means
// success, and the output drops only the final ".gz".
TEST(DeGzip, UnpacksBesideWithoutTheFinalGz) {
  TempDir dir;
  const std::string content(3'000'000, 'k');  // more than one block
  dir.Write("noferta.dbf.gz", Gzipped(content));
  int blocks = 0;
  EXPECT_EQ(DeGzip(dir.File("noferta.dbf.gz"), [&] { ++blocks; }), 0);
  EXPECT_EQ(dir.Read("noferta.dbf"), content);
  EXPECT_EQ(blocks, 3);
}

// Only a final ".gz" after a non-empty file name counts. ".gz" alone, a trailing slash and ".gzip"
// do not, while an inner ".gz" is kept. A name that is not a gzip name is its own target.
TEST(DeGzip, OnlyTheFileNamesSuffixCounts) {
  const struct {
    const char* path;
    bool gzip;
    const char* target;
  } cases[] = {
      {"/home/j.gzowski/zunar/download/noferta.dbf.gz", true, "/home/j.gzowski/zunar/download/noferta.dbf"},
      {"/home/j.gzowski/zunar/download/tervin.db3", false, "/home/j.gzowski/zunar/download/tervin.db3"},
      {"/d/a.gz.dbf.gz", true, "/d/a.gz.dbf"},
      {"/d/a.gzip", false, "/d/a.gzip"},
      {"/d/.gz", false, "/d/.gz"},
      {"/d.gz/", false, "/d.gz/"},
      {"x.gz", true, "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsGzipName(c.path), c.gzip) << c.path;
    EXPECT_EQ(GunzipTargetName(c.path), c.target) << c.path;
  }

  // Unpacked in a folder whose name holds ".gz": the file lands beside the archive.
  TempDir dir;
  dir.Write("j.gzowski/nmg.dbf.gz", Gzipped("nmg"));
  EXPECT_EQ(DeGzip(dir.File("j.gzowski/nmg.dbf.gz")), 0);
  EXPECT_EQ(dir.Read("j.gzowski/nmg.dbf"), "nmg");
  // A name without the gzip suffix is refused with 1.
  EXPECT_EQ(DeGzip(dir.File("j.gzowski/nmg.dbf")), 1);  // not a gzip name
}

// XOR with 0x55 changes one byte in the middle of the compressed data. Every broken input returns
// 1 and leaves neither the output file nor "nmg.dbf.unpacking".
TEST(DeGzip, BrokenArchivesFailAndLeaveNoFile) {
  const std::string good = Gzipped(std::string(200000, 'x') + "end");
  std::string corrupt = good;
  corrupt[corrupt.size() / 2] ^= 0x55;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"plain file", "this is not gzip at all"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"corrupt", corrupt},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("nmg.dbf.gz", c.bytes);
    EXPECT_EQ(DeGzip(dir.File("nmg.dbf.gz")), 1) << c.what;
    EXPECT_FALSE(dir.Exists("nmg.dbf")) << c.what;
    EXPECT_FALSE(dir.Exists("nmg.dbf.unpacking")) << c.what;
  }
  TempDir dir;
  // An archive that does not exist also fails with 1.
  EXPECT_EQ(DeGzip(dir.File("missing.gz")), 1);
}

}  // namespace
}  // namespace zunar::update
