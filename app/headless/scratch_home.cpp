/*
 * Makes a uniquely named directory for one run and deletes it with its owner.
 */
#include "app/headless/scratch_home.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

ScratchHome::ScratchHome() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / "hoprace-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("no scratch user directory could be made in " + base.string() + ": " + std::strerror(errno));
  dir_ = pattern;
}

ScratchHome::~ScratchHome() {
  std::error_code ignored;
  // The error_code form reports failure without throwing out of the destructor.
  std::filesystem::remove_all(dir_, ignored);
}
