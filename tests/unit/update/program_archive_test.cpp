// Unpacking "update.zip" over a program folder: a good archive, and the broken and hostile ones
// that must change nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>

#include "core/update/program_archive.h"
#include "support/temp_dir.h"

namespace zunar::update {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

struct ZipEntry {
  std::string name;
  std::string content;
  mode_t mode = 0;  // Unix type and permissions; 0 leaves the attributes alone
  bool dos = false;  // made on a system that records no Unix mode
};

void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  int err = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(zip, nullptr);
  for (const ZipEntry& e : entries) {
    zip_source_t* src = zip_source_buffer(zip, e.content.data(), e.content.size(), 0);
    const zip_int64_t index = zip_file_add(zip, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << e.name;
    if (e.mode)
      zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(e.mode) << 16);
    if (e.dos) zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_DOS, 0);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

TEST(ProgramArchive, ReplacesFilesAndFillsSubfolders) {
  TempDir dir;
  dir.Write("prog/zunar2", "old program");
  dir.Write("prog/zunar2.cfg", "kept");
  WriteZip(dir.File("update.zip"), {{"zunar2", "new program", S_IFREG | 0755},
                                    {"translations/zunar2_en.qm", "qm"},
                                    {"img/", ""}});
  const TUnpackOutcome outcome = UnpackProgramArchive(dir.File("update.zip"), dir.File("prog/"));
  EXPECT_EQ(outcome.result, UnpackResult::Done) << outcome.detail;
  EXPECT_EQ(outcome.files, 2);
  EXPECT_EQ(dir.Read("prog/zunar2"), "new program");
  EXPECT_EQ(dir.Read("prog/translations/zunar2_en.qm"), "qm");
  EXPECT_EQ(dir.Read("prog/zunar2.cfg"), "kept");
  EXPECT_TRUE(fs::is_directory(dir.File("prog/img")));
  EXPECT_NE(fs::status(dir.File("prog/zunar2")).permissions() & fs::perms::owner_exec, fs::perms::none);
}

TEST(ProgramArchive, HostileEntriesRefuseTheWholeArchive) {
  const struct {
    const char* what;
    ZipEntry entry;
  } cases[] = {
      {"climbs out", {"../evil", "x"}},
      {"climbs out in the middle", {"img/../../evil", "x"}},
      {"absolute", {"/tmp/evil", "x"}},
      {"drive letter", {"C:/evil", "x"}},
      {"backslash climb", {"..\\evil", "x"}},
      {"symbolic link", {"link", "/etc/passwd", S_IFLNK | 0777}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("prog/zunar2", "old program");
    // The good entry comes first: nothing at all may be written.
    WriteZip(dir.File("update.zip"), {{"zunar2", "new program"}, c.entry});
    const TUnpackOutcome outcome = UnpackProgramArchive(dir.File("update.zip"), dir.File("prog/"));
    EXPECT_EQ(outcome.result, UnpackResult::Refused) << c.what;
    EXPECT_EQ(dir.Read("prog/zunar2"), "old program") << c.what;
    EXPECT_FALSE(dir.Exists("evil")) << c.what;
    EXPECT_FALSE(dir.Exists("prog/link")) << c.what;
  }
}

TEST(ProgramArchive, BrokenArchivesChangeNothing) {
  TempDir dir;
  dir.Write("prog/zunar2", "old program");
  // Not a ZIP archive at all, and a missing one.
  dir.Write("junk.zip", "PK but not really");
  EXPECT_EQ(UnpackProgramArchive(dir.File("junk.zip"), dir.File("prog/")).result, UnpackResult::NotAnArchive);
  EXPECT_EQ(UnpackProgramArchive(dir.File("missing.zip"), dir.File("prog/")).result,
            UnpackResult::NotAnArchive);

  // A damaged entry (CRC mismatch) after a good one: the good one is not put in place either.
  const std::string body(5000, 'n');
  WriteZip(dir.File("update.zip"), {{"a.txt", "fine"}, {"zunar2", body}});
  std::string bytes = dir.Read("update.zip");
  const std::size_t at = bytes.find(body.substr(0, 4000));
  if (at != std::string::npos) {
    bytes[at + 10] = 'X';  // stored uncompressed? then damage the data
  } else {
    // Compressed: damage the middle of the archive's data area.
    bytes[bytes.size() / 3] ^= 0x5a;
  }
  dir.Write("update.zip", bytes);
  const TUnpackOutcome outcome = UnpackProgramArchive(dir.File("update.zip"), dir.File("prog/"));
  EXPECT_NE(outcome.result, UnpackResult::Done);
  EXPECT_EQ(dir.Read("prog/zunar2"), "old program");
  EXPECT_FALSE(dir.Exists("prog/a.txt"));
  EXPECT_FALSE(dir.Exists("prog/zunar2.unpacking"));
}

TEST(ProgramArchive, AFileWhereAFolderIsChangesNothing) {
  TempDir dir;
  dir.Write("prog/zunar2", "old program");
  dir.Write("prog/img/T.png", "png");
  // The good entries come first: they must not be put in place alone, and the folders made for
  // them go too.
  WriteZip(dir.File("update.zip"),
           {{"zunar2", "new program"}, {"plugins/", ""}, {"plugins/deep/", ""}, {"lib/qt/x.so", "lib"}, {"img", "a file"}});
  const TUnpackOutcome outcome = UnpackProgramArchive(dir.File("update.zip"), dir.File("prog/"));
  EXPECT_EQ(outcome.result, UnpackResult::Failed);
  EXPECT_EQ(outcome.detail.rfind("img: ", 0), 0u) << outcome.detail;
  EXPECT_EQ(dir.Read("prog/zunar2"), "old program");
  EXPECT_EQ(dir.Read("prog/img/T.png"), "png");
  EXPECT_FALSE(dir.Exists("prog/zunar2.unpacking"));
  EXPECT_FALSE(dir.Exists("prog/img.unpacking"));
  EXPECT_FALSE(dir.Exists("prog/plugins"));
  EXPECT_FALSE(dir.Exists("prog/lib"));
  EXPECT_TRUE(dir.Exists("prog/img"));
}

TEST(ProgramArchive, SafeEntryPaths) {
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"a/b.txt", "a/b.txt"},
      {"a\\b.txt", "a/b.txt"},
      {"./a//b.txt", "a/b.txt"},
      {"img/", "img/"},
      {"", ""},
      {"a/../b", ""},
      {"C:/x", ""},
      {"c:x", ""},
      {"./C:/x", ""},  // a drive letter once the "." is gone
      {".//C:\\x", ""},
      {"a/C:/x", "a/C:/x"},  // below a folder it names no drive
  };
  for (const auto& c : cases) EXPECT_EQ(SafeEntryPath(c.name), c.path) << c.name;
}

TEST(ProgramArchive, FileModesAreMaskedToProgramOrData) {
  TempDir dir;
  dir.Write("prog/zunar2", "old program");
  fs::permissions(dir.File("prog/zunar2"), fs::perms(0755));
  dir.Write("prog/helper", "old helper");
  fs::permissions(dir.File("prog/helper"), fs::perms(0700));
  WriteZip(dir.File("update.zip"), {{"zunar2", "new", S_IFREG | 04777},        // set-user-id, writable by all
                                    {"Style.qss", "qss", S_IFREG | 0666},       // writable by all
                                    {"tool", "t", S_IFREG | 0700},              // executable for its owner
                                    {"helper", "h", 0, true},                   // no mode: as it was
                                    {"img/T.png", "png", 0, true},              // no mode, new
                                    {"odd", "o", S_IFREG | 02644}});            // set-group-id only
  const TUnpackOutcome outcome = UnpackProgramArchive(dir.File("update.zip"), dir.File("prog/"));
  ASSERT_EQ(outcome.result, UnpackResult::Done) << outcome.detail;
  const struct {
    const char* file;
    unsigned mode;
  } expected[] = {{"zunar2", 0755}, {"Style.qss", 0644}, {"tool", 0755}, {"helper", 0755}, {"img/T.png", 0644}, {"odd", 0644}};
  for (const auto& e : expected) {
    struct stat st {};
    ASSERT_EQ(::stat(dir.File(std::string("prog/") + e.file).c_str(), &st), 0) << e.file;
    EXPECT_EQ(st.st_mode & 07777, e.mode) << e.file;
  }
}

// An update replaces the program, never the installation's own files: its configuration (with
// the password), the CA and the update key it trusts, and the catalogue.
TEST(ProgramArchive, TheInstallationsOwnFilesRefuseTheWholeArchive) {
  const char* names[] = {"zunar2.cfg", "ZUNAR2.CFG", "./zunar2.cfg", "zunar-ca.pem", "zunar-update-key.pem",
                         "Zunar-Update-Key.PEM", "db/noferta.dbf", "db/", "db", "DB\\tervin.db3", "./db/../db/x"};
  for (const char* name : names) {
    TempDir dir;
    dir.Write("prog/zunar2", "old program");
    dir.Write("prog/zunar2.cfg", "config");
    dir.Write("prog/db/noferta.dbf", "catalogue");
    WriteZip(dir.File("update.zip"), {{"zunar2", "new program", S_IFREG | 0755}, {name, "planted"}});
    const TUnpackOutcome outcome = UnpackProgramArchive(dir.File("update.zip"), dir.File("prog/"));
    EXPECT_EQ(outcome.result, UnpackResult::Refused) << name;
    EXPECT_EQ(dir.Read("prog/zunar2"), "old program") << name;
    EXPECT_EQ(dir.Read("prog/zunar2.cfg"), "config") << name;
    EXPECT_EQ(dir.Read("prog/db/noferta.dbf"), "catalogue") << name;
    EXPECT_FALSE(dir.Exists("prog/zunar-update-key.pem")) << name;
  }
  EXPECT_FALSE(ProtectedEntry("dbx/file"));
  EXPECT_FALSE(ProtectedEntry("img/zunar2.cfg"));
}

TEST(ProgramArchive, ArchivesBeyondTheLimitsAreRefused) {
  const std::string big(3000, 'b');
  const struct {
    const char* what;
    std::vector<ZipEntry> entries;
    TUnpackLimits limits;
  } cases[] = {
      {"too many entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}, {3, 1 << 20, 1 << 20}},
      {"too many folders", {{"a/", ""}, {"b/", ""}, {"c/", ""}, {"d/", ""}}, {3, 1 << 20, 1 << 20}},
      {"one file too large", {{"zunar2", "small"}, {"big", big}}, {100, 2999, 1 << 20}},
      {"too large in all", {{"one", big}, {"two", big}}, {100, 1 << 20, 5999}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("prog/zunar2", "old program");
    WriteZip(dir.File("update.zip"), c.entries);
    const TUnpackOutcome outcome = UnpackProgramArchive(dir.File("update.zip"), dir.File("prog/"), c.limits);
    EXPECT_EQ(outcome.result, UnpackResult::Refused) << c.what;
    EXPECT_EQ(dir.Read("prog/zunar2"), "old program") << c.what;
    EXPECT_FALSE(dir.Exists("prog/a") || dir.Exists("prog/one") || dir.Exists("prog/big")) << c.what;
  }
  // At the limits exactly, it unpacks.
  TempDir dir;
  WriteZip(dir.File("update.zip"), {{"one", big}, {"two", big}});
  EXPECT_EQ(UnpackProgramArchive(dir.File("update.zip"), dir.File("prog/"), {2, 3000, 6000}).result, UnpackResult::Done);
}

}  // namespace
}  // namespace zunar::update
