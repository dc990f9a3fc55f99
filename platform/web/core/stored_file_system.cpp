/*
 * Routes file operations by path: at or below the user root they act on the key-value store, with
 * the full path as the key, and other reads and listings go to the content file system. The store
 * has no directories; one exists only while some key starts with its path and a slash, which
 * HasBelow and List find by going through the keys. WriteAtomically, Append and Move ask
 * CheckWritable first, so only paths below the root change.
 */
#include "platform/web/core/stored_file_system.h"

#include <algorithm>
#include <utility>

namespace platform {

// The store is held by reference and must outlive this object. The root must not end in a slash,
// because Stored looks for one right after it.
StoredFileSystem::StoredFileSystem(KeyValueStore& store, std::string userRoot, const engine::FileSystem& content)
    : store_(store), root_(std::move(userRoot)), content_(content) {}

bool StoredFileSystem::Stored(const std::string& path) const {
  // The slash keeps a sibling out: with root "/user", "/user2/a" is not stored but "/user/a" is.
  return path == root_ || (path.size() > root_.size() && path.compare(0, root_.size(), root_) == 0 &&
                           path[root_.size()] == '/');
}

bool StoredFileSystem::HasBelow(const std::string& path) const {
  const std::string prefix = path + "/";
  for (const std::string& key : store_.Keys())
    if (key.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}

engine::FileContents StoredFileSystem::Read(const std::string& path, size_t maxBytes, const std::string& within) const {
  if (!Stored(path)) return content_.Read(path, maxBytes, within);
  engine::FileContents result;
  std::optional<std::string> value = store_.Get(path);
  // With no value and nothing below, the result keeps the status it was created with.
  if (!value) {
    if (HasBelow(path)) {
      result.status = engine::ReadStatus::NotAFile;
      result.reason = "a directory, not a file";
    }
    return result;
  }
  if (value->size() > maxBytes) {
    result.status = engine::ReadStatus::TooLarge;
    result.reason = "larger than " + std::to_string(maxBytes) + " bytes";
    return result;
  }
  result.status = engine::ReadStatus::Ok;
  result.bytes = std::move(*value);
  return result;
}

engine::DirectoryListing StoredFileSystem::List(const std::string& directory) const {
  if (!Stored(directory)) return content_.List(directory);
  engine::DirectoryListing listing;
  const std::string prefix = directory + "/";
  for (const std::string& key : store_.Keys()) {
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
    listing.exists = true;
    // Listing "/user" with the key "/user/a/b" gives the directory a, with "/user/c" the file c.
    // Several keys can share one directory, so names already seen are skipped.
    const size_t slash = key.find('/', prefix.size());
    engine::DirectoryEntry entry{key.substr(prefix.size(), slash == std::string::npos ? std::string::npos : slash - prefix.size()),
                                 slash == std::string::npos ? engine::EntryKind::File : engine::EntryKind::Directory};
    const bool seen = std::any_of(listing.entries.begin(), listing.entries.end(),
                                  [&](const engine::DirectoryEntry& e) { return e.name == entry.name; });
    if (!seen) listing.entries.push_back(std::move(entry));
  }
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const engine::DirectoryEntry& a, const engine::DirectoryEntry& b) { return a.name < b.name; });
  return listing;
}

std::optional<std::string> StoredFileSystem::CheckWritable(const std::string& path) const {
  if (!Stored(path) || path == root_) return path + ": the page's files outside " + root_ + " are read only";
  if (HasBelow(path)) return path + ": a directory, not a file";
  return std::nullopt;
}

std::optional<std::string> StoredFileSystem::WriteAtomically(const std::string& path, std::string_view bytes) {
  if (auto refused = CheckWritable(path)) return refused;
  if (auto failed = store_.Set(path, bytes)) return path + ": " + *failed;
  return std::nullopt;
}

std::optional<std::string> StoredFileSystem::Append(const std::string& path, std::string_view bytes) {
  if (auto refused = CheckWritable(path)) return refused;
  // A missing file starts empty. The whole value is written back, so each append costs as much as
  // the file is long.
  std::string value = store_.Get(path).value_or(std::string());
  value.append(bytes);
  if (auto failed = store_.Set(path, value)) return path + ": " + *failed;
  return std::nullopt;
}

std::optional<std::string> StoredFileSystem::Move(const std::string& from, const std::string& to) {
  if (auto refused = CheckWritable(from)) return refused;
  if (auto refused = CheckWritable(to)) return refused;
  std::optional<std::string> value = store_.Get(from);
  if (!value) return from + ": no such file";
  // Without this return the Remove below would delete the file just written.
  if (from == to) return std::nullopt;
  // The copy comes first, so a refused Set leaves the source in place.
  if (auto failed = store_.Set(to, *value)) return to + ": " + *failed;
  store_.Remove(from);
  return std::nullopt;
}

// A Set is whole or not at all: nothing unfinished is ever left.
void StoredFileSystem::DiscardUnfinishedWrites(const std::string&) {}

}  // namespace platform
