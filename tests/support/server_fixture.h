// Base of the integration tests: the shared server, an HTTPS client verifying its certificate, and
// requests in the client's envelope for one of the demo customers.
#pragma once

#include <gtest/gtest.h>

#include "support/answer_modes.h"
#include "support/server_client.h"
#include "support/server_process.h"

namespace zunar::testing {

class ServerTest : public ::testing::Test {
 protected:
  ServerTest() : ServerTest(SharedServer()) {}
  explicit ServerTest(ServerProcess& server) : server_(server), client_(server_.BaseUrl(), server_.CaFile()) {}

  // "dane" with the demo customer's number and password, plus `extra`.
  static nlohmann::json Dane(const std::string& klient, const std::string& pass, nlohmann::json extra = {}) {
    nlohmann::json d = {{"klient", klient}, {"pass", pass}};
    if (extra.is_object())
      for (auto it = extra.begin(); it != extra.end(); ++it) d[it.key()] = it.value();
    return d;
  }
  static nlohmann::json Demo(nlohmann::json extra = {}) { return Dane("100001", "DEMO", std::move(extra)); }

  // Posts and parses; fails the test when the answer is not a JSON object.
  nlohmann::json PostJson(const std::string& path, const nlohmann::json& dane, long expectStatus = 200) {
    HttpAnswer a = client_.Post(path, dane);
    EXPECT_EQ(a.status, expectStatus) << path << ": " << a.body;
    nlohmann::json j = a.Json();
    EXPECT_TRUE(j.is_object()) << path << ": " << a.body;
    return j.is_object() ? j : nlohmann::json::object();
  }

  ServerProcess& server_;
  ServerClient client_;
};

}  // namespace zunar::testing
