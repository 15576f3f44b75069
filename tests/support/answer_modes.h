// Names for the tests that run once against each answer mode of the shared server.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/server_process.h"

namespace zunar::testing {

// "Full" or "Minimal".
inline std::string AnswerModeName(const ::testing::TestParamInfo<AnswerMode>& info) {
  return info.param == AnswerMode::kFull ? "Full" : "Minimal";
}

}  // namespace zunar::testing
