/*
 * Checks a file system that splits paths in two: those below /user live as whole values in a
 * key-value store, with the path as key, and the others are read from disk and refuse writes.
 * Directories below the root exist only through the keys under them. Write, append and move return
 * an optional failure text, so nullopt means success. The last tests add a small quota and the
 * JSON preference store on top, to see what remains after a failed write or a corrupt file.
 */
#include "platform/web/core/stored_file_system.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/json_file_preference_store.h"
#include "tests/support/disk_files.h"
#include "tests/support/temp_directory.h"

namespace {

using engine::EntryKind;
using engine::ReadStatus;

// Local storage with a quota: a Set that would take the total past it fails whole.
class QuotaStore final : public platform::KeyValueStore {
 public:
  explicit QuotaStore(size_t quota) : quota_(quota) {}
  std::optional<std::string> Get(const std::string& key) const override {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }
  // Returns the error text, or nullopt when stored. The size is checked before the map is touched,
  // so a refused Set leaves the old value in place.
  std::optional<std::string> Set(const std::string& key, std::string_view value) override {
    size_t total = value.size();
    // The key's own old value does not count, since the new one replaces it: with 11 bytes stored
    // and 40 coming in under the same key, the total is 40, not 51. The length of the keys is not
    // counted.
    for (const auto& [k, v] : values_)
      if (k != key) total += v.size();
    if (total > quota_) return std::string("QuotaExceededError");
    values_[key] = std::string(value);
    return std::nullopt;
  }
  void Remove(const std::string& key) override { values_.erase(key); }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
  }

 private:
  size_t quota_;
  std::map<std::string, std::string> values_;
};

struct StoredFileSystemTest : testing::Test {
  StoredFileSystemTest() { content.Write("pack/manifest.json", "{}"); }

  std::string Content(const std::string& relative) const { return (content.Path() / relative).string(); }

  hop_test::TempDirectory content{"preloaded"};
  platform::MemoryKeyValueStore store;
  // Works on store, so it is declared after it and destroyed before it.
  platform::StoredFileSystem files{store, "/user", hop_test::DiskFiles()};
};

TEST_F(StoredFileSystemTest, KeepsEveryByteOfAFileBelowTheRoot) {
  std::string bytes;
  // Covers zero bytes, line breaks and sequences that are not valid UTF-8, which a text conversion
  // on the way would change.
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  ASSERT_EQ(files.WriteAtomically("/user/preferences.json", bytes), std::nullopt);
  const engine::FileContents read = files.Read("/user/preferences.json", 1024, {});
  ASSERT_TRUE(read.Ok()) << read.reason;
  EXPECT_EQ(read.bytes, bytes);
  EXPECT_EQ(store.Get("/user/preferences.json"), bytes);
}

TEST_F(StoredFileSystemTest, ReadsTheContentFromThePreloadedFiles) {
  const engine::FileContents read = files.Read(Content("pack/manifest.json"), 1024, {});
  ASSERT_TRUE(read.Ok()) << read.reason;
  EXPECT_EQ(read.bytes, "{}");
  const engine::DirectoryListing listing = files.List(Content("pack"));
  ASSERT_TRUE(listing.exists);
  ASSERT_EQ(listing.entries.size(), 1u);
  EXPECT_EQ(listing.entries[0].name, "manifest.json");
  EXPECT_TRUE(store.Keys().empty());
}

TEST_F(StoredFileSystemTest, TellsWhyAStoredFileCannotBeRead) {
  ASSERT_EQ(files.WriteAtomically("/user/big.json", std::string(100, 'x')), std::nullopt);
  ASSERT_EQ(files.WriteAtomically("/user/dir/inside.json", "1"), std::nullopt);
  struct Case {
    const char* path;
    ReadStatus status;
  };
  // With a limit of 10, the 100 bytes of big.json are too many. /user/dir has no key of its own
  // and is a directory only because of inside.json. A path below a stored file counts as missing.
  for (const Case& c : {Case{"/user/missing.json", ReadStatus::Missing}, Case{"/user/big.json", ReadStatus::TooLarge},
                        Case{"/user/dir", ReadStatus::NotAFile}, Case{"/user", ReadStatus::NotAFile},
                        Case{"/user/dir/inside.json/more", ReadStatus::Missing}}) {
    SCOPED_TRACE(c.path);
    const engine::FileContents read = files.Read(c.path, 10, {});
    EXPECT_EQ(read.status, c.status);
    EXPECT_TRUE(read.bytes.empty());
    // A missing file is told by its status alone; the other failures must also give a reason.
    EXPECT_EQ(read.reason.empty(), c.status == ReadStatus::Missing);
  }
}

TEST_F(StoredFileSystemTest, ListsOneLevelOfTheStoredFilesSortedByName) {
  // Stored directly, past the file system. /username begins with the letters of /user but is not
  // below it, so a prefix test without the slash would let it in.
  for (const char* path : {"/user/b.json", "/user/a.json", "/user/logs/one.log", "/user/logs/two.log",
                           "/username/not-below-the-root.json"})
    store.Set(path, "x");
  const engine::DirectoryListing root = files.List("/user");
  ASSERT_TRUE(root.exists);
  // a.json, b.json and logs, which appears once although two keys lie below it.
  ASSERT_EQ(root.entries.size(), 3u);
  EXPECT_EQ(root.entries[0].name, "a.json");
  EXPECT_EQ(root.entries[1].name, "b.json");
  EXPECT_EQ(root.entries[2].name, "logs");
  EXPECT_EQ(root.entries[0].kind, EntryKind::File);
  EXPECT_EQ(root.entries[2].kind, EntryKind::Directory);
  EXPECT_EQ(files.List("/user/logs").entries.size(), 2u);
  EXPECT_FALSE(files.List("/user/none").exists);
  EXPECT_FALSE(files.List("/user/a.json").exists);
}

TEST_F(StoredFileSystemTest, AppendsAndMovesStoredFiles) {
  ASSERT_EQ(files.Append("/user/events.jsonl", "one\n"), std::nullopt);
  ASSERT_EQ(files.Append("/user/events.jsonl", "two\n"), std::nullopt);
  EXPECT_EQ(store.Get("/user/events.jsonl"), "one\ntwo\n");
  ASSERT_EQ(files.WriteAtomically("/user/events.1.jsonl", "old"), std::nullopt);
  // The target already exists; Move replaces its content and removes the source key.
  ASSERT_EQ(files.Move("/user/events.jsonl", "/user/events.1.jsonl"), std::nullopt);
  EXPECT_EQ(store.Get("/user/events.1.jsonl"), "one\ntwo\n");
  EXPECT_EQ(store.Get("/user/events.jsonl"), std::nullopt);
  const std::optional<std::string> missing = files.Move("/user/gone.json", "/user/other.json");
  ASSERT_TRUE(missing);
  EXPECT_NE(missing->find("/user/gone.json"), std::string::npos);
}

TEST_F(StoredFileSystemTest, RefusesToWriteOutsideTheRootAndNamesThePath) {
  const std::string manifest = Content("pack/manifest.json");
  struct Case {
    const char* what;
    std::optional<std::string> failure;
  };
  // All four calls run while this list is built, before the first check. The move is refused
  // because its source is outside the root, though its target is inside.
  for (const Case& c : {Case{"write", files.WriteAtomically(manifest, "[]")}, Case{"append", files.Append(manifest, "[]")},
                        Case{"move", files.Move(manifest, "/user/manifest.json")},
                        Case{"the root itself", files.WriteAtomically("/user", "x")}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.failure);
    EXPECT_NE(c.failure->find("read only"), std::string::npos) << *c.failure;
  }
  EXPECT_EQ(files.Read(manifest, 1024, {}).bytes, "{}");
  EXPECT_TRUE(store.Keys().empty());
}

TEST(StoredFileSystemQuota, AFullStorageFailsTheWriteAndKeepsTheOldFile) {
  // The first write takes 11 of the 16 bytes. Replacing it by 40 bytes fails, and so does
  // appending 10, as the value would grow to 21.
  QuotaStore store(16);
  platform::StoredFileSystem files(store, "/user", hop_test::DiskFiles());
  ASSERT_EQ(files.WriteAtomically("/user/preferences.json", "{\"level\":1}"), std::nullopt);
  const std::optional<std::string> failure = files.WriteAtomically("/user/preferences.json", std::string(40, ' '));
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("/user/preferences.json"), std::string::npos) << *failure;
  EXPECT_NE(failure->find("QuotaExceededError"), std::string::npos) << *failure;
  EXPECT_EQ(files.Read("/user/preferences.json", 1024, {}).bytes, "{\"level\":1}");
  EXPECT_TRUE(files.Append("/user/preferences.json", std::string(10, ' ')));
}

// What a page reload does to the player's preferences: a new store over the same storage.
TEST(StoredFileSystemPreferences, ThePlayersPreferencesSurviveANewStoreAndACorruptFileIsMovedAside) {
  platform::MemoryKeyValueStore storage;
  platform::StoredFileSystem files(storage, "/user", hop_test::DiskFiles());
  engine::Log log;
  {
    // This store is gone at the end of the block, so the next one can get its values only from
    // storage.
    engine::JsonFilePreferenceStore prefs(files, "/user/preferences.json", log);
    prefs.SetInt("level", 7);
    prefs.SetString("nickname", "Ёлка");
    prefs.Save();
  }
  {
    engine::JsonFilePreferenceStore prefs(files, "/user/preferences.json", log);
    EXPECT_EQ(prefs.GetInt("level"), 7);
    EXPECT_EQ(prefs.GetString("nickname"), "Ёлка");
  }
  storage.Set("/user/preferences.json", "{\"level\": 7,");
  engine::JsonFilePreferenceStore prefs(files, "/user/preferences.json", log);
  // The fallback differs from the 7 in the broken text, so -1 shows that nothing was taken from
  // it.
  EXPECT_EQ(prefs.GetInt("level", -1), -1);
  const engine::DirectoryListing listing = files.List("/user");
  // The only entry has corrupt in its name: the broken file was renamed, not copied, and no new
  // preferences.json has been written.
  ASSERT_EQ(listing.entries.size(), 1u);
  EXPECT_NE(listing.entries[0].name.find("corrupt"), std::string::npos) << listing.entries[0].name;
}

}  // namespace
