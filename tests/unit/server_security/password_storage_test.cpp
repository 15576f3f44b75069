// How the server keeps and checks password digests: salted slow hashes, never the digest itself,
// and old worlds with bare digests converted on opening.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "server/world/customer_account.h"
#include "server/world/password_digest.h"
#include "server/world/sqlite_db.h"
#include "server/world/world_schema.h"
#include "support/temp_dir.h"

namespace zunar::server {
namespace {

const std::string kDigest = "BD6DBD063F5AB7394879E3C08781CD72";  // "DEMO"

TEST(PasswordStorage, HashIsSaltedAndChecksTheDigestInAnyCase) {
  const std::string a = HashClientDigest(kDigest), b = HashClientDigest(kDigest);
  EXPECT_NE(a, b);  // a fresh salt each time
  EXPECT_EQ(a.find(kDigest), std::string::npos);
  EXPECT_EQ(a.rfind("pbkdf2-sha256$", 0), 0u);
  EXPECT_TRUE(VerifyClientDigest(kDigest, a));
  EXPECT_TRUE(VerifyClientDigest("bd6dbd063f5ab7394879e3c08781cd72", a));
  EXPECT_FALSE(VerifyClientDigest("BD6DBD063F5AB7394879E3C08781CD73", a));
  EXPECT_FALSE(VerifyClientDigest("", a));
}

TEST(PasswordStorage, StoredTextsOfAnotherFormNeverMatch) {
  const std::string good = HashClientDigest(kDigest);
  for (const std::string& stored :
       {kDigest, std::string(), std::string("pbkdf2-sha256$"), std::string("pbkdf2-sha256$0$00$00"),
        std::string("pbkdf2-sha256$x$00$00"), std::string("pbkdf2-sha256$1000$zz$00"),
        std::string("md5$1$00$00"), good.substr(0, good.size() - 2),
        std::string("pbkdf2-sha256$99999999999$00$00")}) {
    SCOPED_TRACE(stored);
    EXPECT_FALSE(VerifyClientDigest(kDigest, stored));
  }
}

TEST(PasswordStorage, VerifiedDigestsRemembersOnlyTheRightOne) {
  VerifiedDigests cache;
  const std::string stored = HashClientDigest(kDigest);
  EXPECT_FALSE(cache.Verify("100001", "00000000000000000000000000000000", stored));
  EXPECT_TRUE(cache.Verify("100001", kDigest, stored));
  EXPECT_TRUE(cache.Verify("100001", kDigest, stored));  // now from memory
  EXPECT_FALSE(cache.Verify("100001", "00000000000000000000000000000000", stored));
  // A changed password in the database is not answered from memory.
  EXPECT_FALSE(cache.Verify("100001", kDigest, HashClientDigest("D41D8CD98F00B204E9800998ECF8427E")));
}

TEST(PasswordStorage, AnOlderWorldsBareDigestsBecomeHashes) {
  testing::TempDir dir;
  const std::string file = dir.File("world.db3");
  {
    SqliteDb db(file, SqliteDb::Mode::kCreate);
    CreateWorldSchema(db);
    db.Exec("ALTER TABLE customers RENAME COLUMN pass_hash TO pass_md5");
    db.Exec("INSERT INTO customers VALUES('100001', '" + kDigest +
            "', 'n', 'n2', '01', '', '01', 4, 1, 2, 1, 1, 1, 1, 1, 1, 'PLN', 1, 1, 1, 1, 0, 1, '')");
  }
  ::chmod(file.c_str(), 0644);
  {
    SqliteDb db(file);
    UpgradeWorldSchema(db);
    UpgradeWorldSchema(db);  // a second opening changes nothing
    auto c = LoadCustomer(db, "100001");
    ASSERT_TRUE(c);
    EXPECT_FALSE(IsBareDigest(c->passHash));
    EXPECT_TRUE(VerifyClientDigest(kDigest, c->passHash));
  }
  RestrictWorldFiles(file);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace zunar::server
