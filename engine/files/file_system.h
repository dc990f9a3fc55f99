// The one way the engine, content loading, the sdk stand-ins and the log reach files. Each
// target implements it: over the disk for the desktop and headless front ends
// (platform/storage/disk_file_system.h), over preloaded files and browser storage for the web.
//
// Paths are UTF-8 text with '/' between names, as the caller built them. Only regular files
// are ever opened: a FIFO, a device or a directory in a file's place is refused, never waited on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ReadStatus {
  Ok,
  Missing,   // nothing by that name (or a path through a file)
  NotAFile,  // a directory, FIFO, device or socket
  TooLarge,  // larger than the caller's limit; nothing was read
  Outside,   // a link that leads out of the directory the caller confined the read to
  Failed,    // it exists but could not be read
};

struct FileContents {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;   // the whole file when Ok
  std::string reason;  // why it could not be read, for messages; empty when Ok or Missing
  bool Ok() const { return status == ReadStatus::Ok; }
};

enum class EntryKind {
  File,       // a regular file, or a link to one
  Directory,  // a directory itself, not a link to one, so listings never loop
  Other,      // anything else
};

struct DirectoryEntry {
  std::string name;
  EntryKind kind;
};

struct DirectoryListing {
  bool exists = false;  // false when no directory has that name
  std::vector<DirectoryEntry> entries;  // sorted by name
  std::string failure;  // why an existing directory could not be listed (whole); empty when it could
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole of the regular file at `path` when it holds at most `maxBytes` bytes. With a
  // non-empty `within`, a file whose real place (after links) is outside that directory is
  // refused as Outside.
  virtual FileContents Read(const std::string& path, size_t maxBytes, const std::string& within = {}) const = 0;
  // The entries of a directory, not recursing.
  virtual DirectoryListing List(const std::string& directory) const = 0;
  // Replaces the file at `path` whole so that readers see the old bytes or the new, never a
  // mix, even across a crash; creates its directory when missing. nullopt on success, else
  // why it failed, with the old file untouched.
  virtual std::optional<std::string> WriteAtomically(const std::string& path, std::string_view bytes) = 0;
  // Adds `bytes` at the end of the regular file at `path`, creating it (and its directory)
  // when missing. nullopt on success, else why it failed.
  virtual std::optional<std::string> Append(const std::string& path, std::string_view bytes) = 0;
  // Renames `from` to `to`, replacing what `to` named. nullopt on success, else why it failed.
  virtual std::optional<std::string> Move(const std::string& from, const std::string& to) = 0;
  // Removes what atomic writes of `path` cut short by a kill left behind.
  virtual void DiscardUnfinishedWrites(const std::string& path) = 0;
};

// "a/b/c.json" → "a/b"; "" for a bare name.
std::string ParentPath(std::string_view path);
// "a/b" + "c.json" → "a/b/c.json"; either side may be empty.
std::string JoinPath(std::string_view directory, std::string_view name);
// "a/b/c.json" → "c.json".
std::string_view FileName(std::string_view path);

}  // namespace engine
