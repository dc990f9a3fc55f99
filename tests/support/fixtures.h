// Where the test fixtures are: tests/fixtures, as ctest passes it in HOP_FIXTURES.
#pragma once

#include <filesystem>

namespace hop_test {

// Fails the running test when HOP_FIXTURES is not set (the binary was not run through ctest).
std::filesystem::path FixturesDirectory();

}  // namespace hop_test
