// Test names from the descriptions in case tables: "a step after a kill" → "AStepAfterAKill",
// so each case of a table is a test of its own that ctest lists, filters and runs in parallel.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace hop_test {

std::string CaseName(std::string_view description);

// For INSTANTIATE_TEST_SUITE_P over cases described by a `what` field.
struct NameFromWhat {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.what);
  }
};

}  // namespace hop_test
