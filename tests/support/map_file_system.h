// Files in memory, for the fuzz harnesses and the tests: no disk access, and nothing written
// outlives the object. Derive to make a call fail.
#pragma once

#include <map>
#include <string>

#include "engine/files/file_system.h"

namespace hop_test {

// Keeps every file as one entry of a sorted map from full path to bytes. Directories aren't
// stored: one exists only while some path begins with its name and a slash, so it vanishes with
// its last file.
class MapFileSystem : public engine::FileSystem {
 public:
  // The limit is inclusive: a file of exactly `maxBytes` is read, while a larger one gives
  // TooLarge and no bytes.
  engine::FileContents Read(const std::string& path, size_t maxBytes, const std::string&) const override {
    engine::FileContents out;
    const auto it = files.find(path);
    if (it == files.end()) return out;
    if (it->second.size() > maxBytes) {
      out.status = engine::ReadStatus::TooLarge;
      out.reason = "too large";
      return out;
    }
    out.status = engine::ReadStatus::Ok;
    out.bytes = it->second;
    return out;
  }
  engine::DirectoryListing List(const std::string& directory) const override {
    engine::DirectoryListing out;
    // The slash keeps siblings apart: listing "a" takes "a/x" but not "ab/x". An empty directory
    // name matches every path.
    const std::string prefix = directory.empty() ? "" : directory + "/";
    for (const auto& [path, bytes] : files) {
      if (!path.starts_with(prefix)) continue;
      out.exists = true;
      const std::string rest = path.substr(prefix.size());
      const size_t slash = rest.find('/');
      const std::string name = rest.substr(0, slash);
      const engine::EntryKind kind = slash == std::string::npos ? engine::EntryKind::File : engine::EntryKind::Directory;
      // Sorted keys put all paths below one subdirectory next to each other, so comparing with the
      // last entry is enough: "a/b/x" and "a/b/y", listed under "a", give a single directory "b".
      if (out.entries.empty() || out.entries.back().name != name) out.entries.push_back({name, kind});
    }
    return out;
  }
  std::optional<std::string> WriteAtomically(const std::string& path, std::string_view bytes) override {
    files[path] = std::string(bytes);
    return std::nullopt;
  }
  std::optional<std::string> Append(const std::string& path, std::string_view bytes) override {
    // Indexing creates an empty entry for an unknown path, so appending also creates the file.
    files[path] += bytes;
    return std::nullopt;
  }
  std::optional<std::string> Move(const std::string& from, const std::string& to) override {
    const auto it = files.find(from);
    if (it == files.end()) return "no such file";
    files[to] = std::move(it->second);
    files.erase(from);
    return std::nullopt;
  }
  void DiscardUnfinishedWrites(const std::string&) override {}

  std::map<std::string, std::string> files;
};

}  // namespace hop_test
