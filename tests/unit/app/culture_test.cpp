#include "core/app/culture.h"

#include <gtest/gtest.h>

namespace zunar::app {
namespace {

TEST(Culture, ListenerHearsEveryChangeAndUnknownIdsMeanPolish) {
  std::vector<std::string> heard;
  SetCultureChangeListener([&](const Culture* c) { heard.push_back(c ? c->name : "default"); });
  SetCurrentCulture(1029);
  SetCurrentCulture(4242);
  SetCurrentCulture(1033);
  SetCurrentCulture(0);
  SetCultureChangeListener(nullptr);
  SetCurrentCulture(1029);
  SetCurrentCulture(0);
  EXPECT_EQ(heard, (std::vector<std::string>{"cs-CZ", "default", "en-US", "default"}));
  EXPECT_EQ(CurrentLang(), "PL");
}

}  // namespace
}  // namespace zunar::app
