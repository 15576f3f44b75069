// Reading the update manifest and the names taken from it.
#include <gtest/gtest.h>

#include "core/update/update_manifest.h"

namespace zunar::update {
namespace {

TEST(UpdateManifest, NamesNeverLeaveTheirFolders) {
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
  for (const Case& c : cases) {
    const auto server = ServerFileName(c.file);
    EXPECT_EQ(server, c.server) << c.file;
    if (server) {
      EXPECT_EQ(DownloadFileName(*server), c.local) << c.file;
    }
  }
}

TEST(UpdateManifest, AcceptsOnlyAnAnswerWithUplTrueAndFiles) {
  const app::Json refused[] = {
      app::Json::object(),
      {{"UPL", false}, {"files", app::Json::array()}},
      {{"UPL", true}},
      {{"UPL", true}, {"files", "none"}},
      {{"UPL", "true"}, {"files", app::Json::array()}},
  };
  for (const app::Json& answer : refused) {
    app::Json result = {{"kept", 1}};
    std::vector<std::string> lines;
    EXPECT_FALSE(TakeManifest(answer, result, lines)) << answer.dump();
    EXPECT_EQ(result, (app::Json{{"kept", 1}}));
  }
}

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

  app::Json empty;
  lines.clear();
  ASSERT_TRUE(TakeManifest({{"UPL", true}, {"files", app::Json::array()}}, empty, lines));
  EXPECT_EQ(empty["suma"], 0);
}

TEST(UpdateManifest, LanguageSuffix) {
  EXPECT_EQ(ManifestSuffix("PL"), "");
  EXPECT_EQ(ManifestSuffix("CZ"), "/CZ");
  EXPECT_EQ(ManifestSuffix("EN"), "/EN");
}

}  // namespace
}  // namespace zunar::update
