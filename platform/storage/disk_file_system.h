// The file system of the desktop and headless front ends: the local disk through POSIX calls.
// Atomic writes go to "<name>.tmp.XXXXXX" beside the target, are flushed, and are renamed over
// it; a kill in between leaves such a temporary, which DiscardUnfinishedWrites removes.
#pragma once

#include "engine/files/file_system.h"

namespace platform {

class DiskFileSystem final : public engine::FileSystem {
 public:
  engine::FileContents Read(const std::string& path, size_t maxBytes, const std::string& within) const override;
  engine::DirectoryListing List(const std::string& directory) const override;
  std::optional<std::string> WriteAtomically(const std::string& path, std::string_view bytes) override;
  std::optional<std::string> Append(const std::string& path, std::string_view bytes) override;
  std::optional<std::string> Move(const std::string& from, const std::string& to) override;
  void DiscardUnfinishedWrites(const std::string& path) override;
};

}  // namespace platform
