// Reading the update manifest and the names taken from it.
#include <gtest/gtest.h>

#include <limits>

#include "core/update/update_manifest.h"

namespace zunar::update {
namespace {

// ServerFileName drops the first six characters whatever they are (see "xxxxxxtervin.db3") and
// turns backslashes into slashes. It refuses any ".." step, blanks, line breaks and an empty
// remainder. DownloadFileName keeps only the last piece. It refuses a trailing slash and a name
// with a colon, even where the server path was accepted.
TEST(UpdateManifest, NamesNeverLeaveTheirFolders) {
  // A nullopt expectation means the name is refused at that stage.
  struct Case {
    const char* file;
    std::optional<std::string> server;
    std::optional<std::string> local;
  };
  const Case cases[] = {
      {"files/db/noferta.dbf.gz", "db/noferta.dbf.gz", "noferta.dbf.gz"},
      {"xxxxxxtervin.db3", "tervin.db3", "tervin.db3"},
      {"files/db\\nmg.dbf.gz", "db/nmg.dbf.gz", "nmg.dbf.gz"},
      {"files/../../etc/passwd", std::nullopt, std::nullopt},
      {"files/db/..", std::nullopt, std::nullopt},
      {"files/db/", "db/", std::nullopt},  // no file name at all
      {"files/", std::nullopt, std::nullopt},
      {"files/db/a b.gz", std::nullopt, std::nullopt},
      {"files/db/a\nb.gz", std::nullopt, std::nullopt},
      {"files/db/c:x.gz", "db/c:x.gz", std::nullopt},
  };
  // DownloadFileName takes the server name as input, so it is checked only when the server name
  // was accepted.
  for (const Case& c : cases) {
    const auto server = ServerFileName(c.file);
    EXPECT_EQ(server, c.server) << c.file;
    if (server) {
      EXPECT_EQ(DownloadFileName(*server), c.local) << c.file;
    }
  }
}

// UPL must be the boolean true and files must be an array. The text "true" is refused like false.
TEST(UpdateManifest, AcceptsOnlyAnAnswerWithUplTrueAndFiles) {
  const app::Json refused[] = {
      app::Json::object(),
      {{"UPL", false}, {"files", app::Json::array()}},
      {{"UPL", true}},
      {{"UPL", true}, {"files", "none"}},
      {{"UPL", "true"}, {"files", app::Json::array()}},
  };
  for (const app::Json& answer : refused) {
    // The marker key shows that a refused answer leaves the result exactly as it was, with nothing
    // written into it.
    app::Json result = {{"kept", 1}};
    std::vector<std::string> lines;
    EXPECT_FALSE(TakeManifest(answer, result, lines)) << answer.dump();
    EXPECT_EQ(result, (app::Json{{"kept", 1}}));
  }
}

// The server's own suma of 5 is ignored and the sizes are summed: 100 + 300 = 400. Each file adds
// its path and then the date of its stamp. A stamp of 86400 * 365 seconds is 365 days after
// 1970-01-01, which is 1971-01-01 because 1970 is not a leap year.
TEST(UpdateManifest, SumsTheSizesAndReplacesTheServersSum) {
  const app::Json answer = {{"UPL", true},
                            {"suma", 5},
                            {"files",
                             {{{"file", "files/db/a.gz"}, {"md5", "X"}, {"size", 100}, {"stamp", 86400 * 365}},
                              {{"file", "files/db/b.gz"}, {"md5", "Y"}, {"size", 300}, {"stamp", 0}}}}};
  app::Json result;
  std::vector<std::string> lines;
  ASSERT_TRUE(TakeManifest(answer, result, lines));
  EXPECT_EQ(result["suma"], 400);
  EXPECT_EQ(lines, (std::vector<std::string>{"files/db/a.gz", "1971-01-01", "files/db/b.gz", "1970-01-01"}));

  // An empty files array is still a valid manifest, and its total is 0.
  app::Json empty;
  lines.clear();
  ASSERT_TRUE(TakeManifest({{"UPL", true}, {"files", app::Json::array()}}, empty, lines));
  EXPECT_EQ(empty["suma"], 0);
}

// Each case has two sizes, so the total and any wrap can be traced by hand.
TEST(UpdateManifest, SizesThatWouldBreakTheTotalAreRefused) {
  const auto files = [](app::Json a, app::Json b) {
    return app::Json{{"UPL", true},
                     {"files", {{{"file", "files/db/a.gz"}, {"size", a}}, {{"file", "files/db/b.gz"}, {"size", b}}}}};
  };
  const std::int64_t max = std::numeric_limits<std::int64_t>::max();
  // Refused: the total would wrap, or a negative size would lower it.
  const app::Json refused[] = {
      files(max, max),
      files(max, 1),
      files(-100, 300),
      files(100, "-1"),
      files(std::numeric_limits<std::int64_t>::min(), 0),
  };
  // Besides the result, the lines must stay empty too, so a refused manifest leaves no partial
  // file list behind.
  for (const app::Json& answer : refused) {
    app::Json result = {{"kept", 1}};
    std::vector<std::string> lines;
    EXPECT_FALSE(TakeManifest(answer, result, lines)) << answer.dump();
    EXPECT_EQ(result, (app::Json{{"kept", 1}}));
    EXPECT_TRUE(lines.empty());
  }
  // Taken: numbers beyond 64 bits, fractions and texts read as the guarded integer does.
  const struct {
    // The answer and the total that TakeManifest must write for it.
    app::Json answer;
    std::int64_t suma;
  } taken[] = {
      {files(max, 0), max},
      {files(1.5e300, 100), 100},
      {files(-1e300, 100), 100},
      {files(std::numeric_limits<std::uint64_t>::max(), 100), 100},
      {files(99.9, "200"), 299},
      {files(nullptr, "x"), 0},
  };
  // Traced: max + 0 stays max. 1.5e300, -1e300 and the unsigned maximum each count as 0, so the
  // total is 100. 99.9 is cut to 99 and the text "200" is read as 200, giving 299. null and "x"
  // both count as 0.
  for (const auto& c : taken) {
    app::Json result;
    std::vector<std::string> lines;
    ASSERT_TRUE(TakeManifest(c.answer, result, lines)) << c.answer.dump();
    EXPECT_EQ(result["suma"], c.suma) << c.answer.dump();
  }
}

// StampDate clamps to the calendar's ends instead of failing: 0001-01-01 at the bottom and
// 9999-12-31 at the top.
TEST(UpdateManifest, StampsOutsideTheCalendarShowAsItsEnds) {
  EXPECT_EQ(StampDate(0), "1970-01-01");
  EXPECT_EQ(StampDate(std::numeric_limits<std::int64_t>::max()), "9999-12-31");
  EXPECT_EQ(StampDate(std::numeric_limits<std::int64_t>::min()), "0001-01-01");

  // The fuzz seed's stamps and sizes: the manifest is refused for its wrapping total, without a
  // cast of 1e300 on the way.
  const app::Json seed = app::Json::parse(
      R"({"UPL":true,"files":[{"file":"files/db/noferta.dbf.gz","size":9223372036854775807,"stamp":9223372036854775807},)"
      R"({"file":"files/db/nmg.dbf.gz","size":9223372036854775807,"stamp":-9223372036854775808},)"
      R"({"file":"files/db/ngrtow.dbf.gz","size":1.5e300,"stamp":-1e300}]})");
  // The first two sizes are both the int64 maximum, so the total already wraps at the second file.
  app::Json result;
  std::vector<std::string> lines;
  EXPECT_FALSE(TakeManifest(seed, result, lines));
}

// Polish gets no suffix. Each other language code shown is appended after a slash.
TEST(UpdateManifest, LanguageSuffix) {
  EXPECT_EQ(ManifestSuffix("PL"), "");
  EXPECT_EQ(ManifestSuffix("CZ"), "/CZ");
  EXPECT_EQ(ManifestSuffix("EN"), "/EN");
}

}  // namespace
}  // namespace zunar::update
