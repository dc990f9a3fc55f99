// The browser's file system: the content pack preloaded with the page, read through another file
// system (the page's in-memory files), and the player's files below one root kept in a key-value
// store (local storage), one value per file keyed by its path. Setting a value is all or nothing,
// so an atomic write is one Set and no write is ever left unfinished. Content is read only.
#pragma once

#include <string>

#include "engine/files/file_system.h"
#include "platform/web/core/key_value_store.h"

namespace platform {

class StoredFileSystem final : public engine::FileSystem {
 public:
  // Paths below `userRoot` ("/user") go to `store`, all others to `content`; both must outlive this.
  StoredFileSystem(KeyValueStore& store, std::string userRoot, const engine::FileSystem& content);

  engine::FileContents Read(const std::string& path, size_t maxBytes, const std::string& within) const override;
  engine::DirectoryListing List(const std::string& directory) const override;
  std::optional<std::string> WriteAtomically(const std::string& path, std::string_view bytes) override;
  std::optional<std::string> Append(const std::string& path, std::string_view bytes) override;
  std::optional<std::string> Move(const std::string& from, const std::string& to) override;
  void DiscardUnfinishedWrites(const std::string& path) override;

 private:
  bool Stored(const std::string& path) const;
  // True when some stored file lies below `path`, so `path` names a directory.
  bool HasBelow(const std::string& path) const;
  std::optional<std::string> CheckWritable(const std::string& path) const;

  KeyValueStore& store_;
  std::string root_;
  const engine::FileSystem& content_;
};

}  // namespace platform
