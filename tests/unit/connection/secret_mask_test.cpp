#include "core/connection/secret_mask.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace zunar::connection {
namespace {

TEST(SecretMask, HidesEveryValueOfTheMember) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"dane":{"klient":"1","pass":"TAJNE"}})", R"({"dane":{"klient":"1","pass":"***"}})"},
      {R"({"pass":"a\"b\\c\/d","x":1})", R"({"pass":"***","x":1})"},
      {R"({"pass" : "x", "photo_pass":"y"})", R"({"pass":"***", "photo_pass":"y"})"},
      {R"({"pass":12345})", R"({"pass":"***"})"},
      {R"({"klient":"pass","n":"pass"})", R"({"klient":"pass","n":"pass"})"},
      {R"({"a":{"pass":"1"},"b":{"pass":"2"}})", R"({"a":{"pass":"***"},"b":{"pass":"***"}})"},
      {R"({"pass":"cut)", R"({"pass":"***")"},
      {"no json at all", "no json at all"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(MaskJsonMember(in, "pass"), out) << in;
}

TEST(SecretMask, MasksThePasswordAndThePhotoPassword) {
  EXPECT_EQ(MaskSecrets(R"({"pass":"a","photo_user":"u","photo_pass":"b"})"),
            R"({"pass":"***","photo_user":"u","photo_pass":"***"})");
}

}  // namespace
}  // namespace zunar::connection
