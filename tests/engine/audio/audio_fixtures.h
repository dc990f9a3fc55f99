// Paths of the sound files under tests/fixtures/audio, and their bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::testing {

// Builds the path of a sound file from the HOP_FIXTURES environment variable and reads such files
// into bytes. An unset variable records a test failure without ending the test, and the path then
// becomes relative, starting at "audio".
inline std::filesystem::path AudioFixture(const std::string& file) {
  const char* root = std::getenv("HOP_FIXTURES");
  if (!root) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(root ? root : "") / "audio" / file;
}

inline std::vector<std::byte> AudioFixtureBytes(const std::string& file) {
  std::ifstream in(AudioFixture(file), std::ios::binary);
  // EXPECT, as ASSERT cannot be used in a function that returns a value. A file that does not open
  // gives an empty vector.
  EXPECT_TRUE(in) << file;
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
  return bytes;
}

}  // namespace engine::testing
