/*
 * Ties a scratch directory to an object's lifetime: construction empties and creates it,
 * destruction deletes it.
 */
#include "tests/support/temp_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace hop_test {

TempDirectory::TempDirectory(const std::string& purpose) {
  // Null outside a running test, so construct this in a test body or fixture.
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  // Parameterized names contain slashes: "Loads/0" becomes "Loads_0", not a nested folder.
  for (char& c : name)
    if (c == '/') c = '_';
  path_ = std::filesystem::path(testing::TempDir()) /
          ("hop_" + purpose + "_" + name + "_" + std::to_string(::getpid()));
  // Clears leftovers if a process id recurs.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDirectory::~TempDirectory() { std::filesystem::remove_all(path_); }

void TempDirectory::Write(const std::string& relative, const std::string& text) const {
  const std::filesystem::path file = path_ / relative;
  // An ofstream won't create missing folders.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace hop_test
