// A fresh, empty user directory under the system's temporary folder for one headless run (a
// fresh install), removed with everything in it when the run ends.
#pragma once

#include <filesystem>

class ScratchHome {
 public:
  // Throws std::runtime_error when no directory can be made.
  ScratchHome();
  ~ScratchHome();
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};
