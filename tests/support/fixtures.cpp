/*
 * Reads the fixtures' root from the environment; without it the running test is marked failed but
 * still gets an empty path back.
 */
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hop_test {

std::filesystem::path FixturesDirectory() {
  const char* root = std::getenv("HOP_FIXTURES");
  if (!root) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(root ? root : "");
}

}  // namespace hop_test
