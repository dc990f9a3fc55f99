// A directory of its own for one test, filled from inline JSON and removed afterwards: a
// content pack, or the user's files of a HOPRACE_HOME.
#pragma once

#include <filesystem>
#include <string>

namespace hop_test {

class TempDirectory {
 public:
  // Named after `purpose` and the running test.
  explicit TempDirectory(const std::string& purpose);
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Writes `text` to `relative` (for content: "services/analytics.json"), making its folders.
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace hop_test
