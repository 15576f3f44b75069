#include "core/catalogue/xor_file.h"

#include <gtest/gtest.h>

#include "core/catalogue/catalogue_error.h"
#include "support/temp_dir.h"

namespace zunar::catalogue {
namespace {

TEST(XorScramble, ThreeCharacterKeyByAbsoluteOffset) {
  std::string plain(12, '\0');
  XorScramble(plain.data(), plain.size(), 0, "ABC");
  EXPECT_EQ(plain, "ABCABCABCABC");  // offsets 0, 3, 6 ... take the first character

  std::string ten(10, '\0');
  XorScramble(ten.data(), ten.size(), 7, "ABC");
  EXPECT_EQ(ten, "BCABCABCAB");  // a read at offset 7 starts with key character 7 mod 3 = 1
}

TEST(XorFile, WritesScrambledReadsPlainAndLeavesTheCallerBufferAlone) {
  testing::TempDir dir;
  const std::string path = dir.File("t.dbf");
  const std::string plain = "Hello, catalogue!";
  {
    XorFile f(path, XorFile::Mode::kCreate, "key");
    std::string buffer = plain;
    f.Write(0, buffer.data(), buffer.size());
    EXPECT_EQ(buffer, plain);
    f.Write(5, "!", 1);  // a write in the middle uses the key character of its offset
  }
  std::string raw = testing::ReadFileBytes(path);
  ASSERT_EQ(raw.size(), plain.size());
  std::string expected = plain;
  expected[5] = '!';
  XorScramble(raw.data(), raw.size(), 0, "key");
  EXPECT_EQ(raw, expected);

  XorFile f(path, XorFile::Mode::kRead, "key");
  char part[6] = {};
  f.Read(3, part, 5);
  EXPECT_EQ(std::string(part, 5), expected.substr(3, 5));
  EXPECT_THROW(f.Read(15, part, 5), CatalogueError);
  EXPECT_EQ(f.ReadSome(15, part, 5), 2u);
}

TEST(XorFile, EmptyKeyIsAPlainFile) {
  testing::TempDir dir;
  {
    XorFile f(dir.File("p"), XorFile::Mode::kCreate, "");
    f.Write(0, "plain", 5);
  }
  EXPECT_EQ(testing::ReadFileBytes(dir.File("p")), "plain");
}

TEST(XorFile, ExclusiveOpenKeepsOthersOut) {
  testing::TempDir dir;
  XorFile first(dir.File("x"), XorFile::Mode::kCreate, "", true);
  EXPECT_THROW(XorFile(dir.File("x"), XorFile::Mode::kRead, ""), CatalogueError);
  first.SetExclusive(false);
  EXPECT_NO_THROW(XorFile(dir.File("x"), XorFile::Mode::kRead, ""));
  EXPECT_THROW(XorFile(dir.File("missing"), XorFile::Mode::kRead, ""), CatalogueError);
}

}  // namespace
}  // namespace zunar::catalogue
