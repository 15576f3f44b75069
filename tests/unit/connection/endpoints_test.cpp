#include "core/connection/endpoints.h"

#include <set>

#include <gtest/gtest.h>

namespace zunar::connection {
namespace {

TEST(Endpoints, EveryEndpointHasExactlyOneRow) {
  std::set<Endpoint> seen;
  for (const EndpointInfo& row : Endpoints()) EXPECT_TRUE(seen.insert(row.id).second);
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(Endpoint::UpdateZip) + 1);
}

TEST(Endpoints, PathsAndSuffixes) {
  EXPECT_EQ(EndpointPath(Endpoint::Version), "/version.json");
  EXPECT_EQ(EndpointPath(Endpoint::ATH), "/ATH/");
  EXPECT_EQ(EndpointPath(Endpoint::UPL), "/UPL");
  EXPECT_EQ(EndpointPath(Endpoint::UPL, "/EN"), "/UPL/EN");  // the language is not dropped
  EXPECT_EQ(EndpointPath(Endpoint::UpdateZip), "/update.zip");
  EXPECT_EQ(EndpointPath(Endpoint::FOTKA, "  A12345 "), "/FOTKA/A12345");
  EXPECT_EQ(EndpointPath(Endpoint::OTOW, "X1 "), "/OTOW/X1");
  EXPECT_EQ(EndpointPath(Endpoint::ELFV, "2024/FV 1.pdf"), "/elfv/2024/FV 1.pdf");
  EXPECT_EQ(EndpointPath(Endpoint::LDO, "ignored"), "/LDO/");
}

TEST(Endpoints, MethodsTimeoutsAndSessions) {
  EXPECT_EQ(Info(Endpoint::Version).method, HttpMethod::Get);
  EXPECT_EQ(Info(Endpoint::ATH).method, HttpMethod::Post);
  EXPECT_EQ(Info(Endpoint::UpdateZip).answer, AnswerKind::Binary);
  EXPECT_EQ(TimeoutMs(Endpoint::LDO, kServerTimeoutMs), 200000);
  EXPECT_EQ(TimeoutMs(Endpoint::LDO, 1500), 1500);
  EXPECT_EQ(TimeoutMs(Endpoint::TREE, 1500), 20000000);
  EXPECT_EQ(TimeoutMs(Endpoint::TREEPARTS, kServerTimeoutMs), 20000000);
  EXPECT_EQ(kTecDocTimeoutMs, 150000);
  std::set<Endpoint> session;
  for (const EndpointInfo& row : Endpoints())
    if (row.orderSession) session.insert(row.id);
  EXPECT_EQ(session, (std::set<Endpoint>{Endpoint::DOS2, Endpoint::ZAM2, Endpoint::WSTAWOK2,
                                         Endpoint::NFO}));
}

TEST(Endpoints, BasicAuthenticationWhereTheBodyCarriesNoPassword) {
  std::set<Endpoint> basic;
  for (const EndpointInfo& row : Endpoints())
    if (SendsBasicAuth(row.id)) basic.insert(row.id);
  EXPECT_EQ(basic, (std::set<Endpoint>{Endpoint::ELFV, Endpoint::LISTADOREK, Endpoint::ISORNOT, Endpoint::TREE,
                                       Endpoint::TREEPARTS, Endpoint::UPL, Endpoint::UpdateFile}));
}

}  // namespace
}  // namespace zunar::connection
