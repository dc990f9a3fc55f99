/*
 * Exercises the preference store against real files in throwaway directories. The tests set or
 * plant a file, let a store load it on construction, change values, save, and often open a second
 * store on the same path to see what reached the disk. A memory log sink records what the store
 * reported, so the number of messages is checked along with the values. Some tests change
 * permissions or process limits to make saving fail, and these have to be put back before later
 * steps can write.
 */
#include "engine/prefs/json_file_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "platform/storage/user_paths.h"
#include "tests/support/disk_files.h"

namespace engine {
namespace {

using platform::UserPaths;

namespace fs = std::filesystem;

// Owns a fresh directory for its lifetime and deletes it with everything inside.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string rather than
    // a literal; the finished name is kept afterwards.
    std::string templ = (fs::temp_directory_path() / "hop-prefs-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
  }
  ~TempDir() {
    std::error_code ec;
    // A test that stops at a failed assertion can leave the directory read-only, and its entries
    // could then not be removed. The error_code overloads keep the destructor from throwing.
    fs::permissions(path_, fs::perms::owner_all, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened reads as an empty
// string, so callers that need the file to exist check that separately.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bare names in a set, so a test can compare the whole directory content at once, whatever order
// the iterator gives.
std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

fs::path Corrupt(const fs::path& file) { return fs::path(file.string() + ".corrupt"); }

// A log that keeps its lines, with the file of one test.
struct Scratch {
  // The sink is declared last but is already built here, because member initializers run before
  // the constructor body.
  explicit Scratch(const fs::path& dir) : file(dir / "preferences.json") { log.AddSink(lines); }
  fs::path file;
  Log log;
  std::shared_ptr<MemoryLogSink> lines = std::make_shared<MemoryLogSink>();
};

// The order of the members matters: the scratch file path is built from the directory, so the
// directory must come first. It is also destroyed last, after the log and its sink.
class JsonFilePreferenceStoreTest : public testing::Test {
 protected:
  TempDir dir;
  Scratch scratch{dir.Path()};
};

TEST_F(JsonFilePreferenceStoreTest, AMissingFileGivesTheDefaultsQuietly) {
  JsonFilePreferenceStore store(hop_test::DiskFiles(), scratch.file, scratch.log);
  EXPECT_EQ(store.GetInt("playerLevel", 0), 0);
  EXPECT_EQ(store.GetInt("musicEnabled", 1), 1);
  EXPECT_EQ(store.GetString("playerName", "player"), "player");
  EXPECT_FALSE(store.HasKey("playerLevel"));
  EXPECT_TRUE(scratch.lines->entries.empty());
  EXPECT_FALSE(fs::exists(scratch.file)) << "reading must not write";
}

TEST_F(JsonFilePreferenceStoreTest, ValuesRoundTripThroughASecondStore) {
  using Value = std::variant<int, std::string>;
  // Covers the limits of int, text outside ASCII, characters JSON must escape, and embedded zero
  // bytes. Strings with a zero byte give their length explicitly (17 and 14), since the
  // constructor would otherwise stop at the zero.
  const std::pair<std::string, Value> entries[] = {
      {"playerLevel", 12},
      {"FirstRun", 0},
      {"lowest", INT_MIN},
      {"highest", INT_MAX},
      {"playerName", std::string("Ann")},
      {"blank", std::string()},
      {"", std::string("the empty key")},
      {"имя игрока", std::string("Зоя")},
      {"🏁 flag", std::string("<color=#ff0000>red</color>")},
      {"quote \" backslash \\ newline \n", std::string("tab\t and a \0 byte", 17)},
      {std::string("a \0 in the key", 14), 5},
  };
  {
    // This store lives in its own block, so it is gone before the second one loads and the values
    // can only come from the file.
    JsonFilePreferenceStore store(hop_test::DiskFiles(), scratch.file, scratch.log);
    store.SetString("switch", "on");
    store.SetInt("switch", 1);  // a later set replaces the type too
    store.SetInt("gone", 3);
    store.DeleteKey("gone");
    for (const auto& [key, value] : entries) {
      if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
      else store.SetString(key, std::get<std::string>(value));
    }
    store.Save();
  }
  // Parsed with the library directly, so the file is proven to be plain JSON and not just
  // something the store itself can read back.
  EXPECT_TRUE(nlohmann::json::parse(ReadBytes(scratch.file)).is_object());

  JsonFilePreferenceStore reloaded(hop_test::DiskFiles(), scratch.file, scratch.log);
  for (const auto& [key, value] : entries) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(reloaded.HasKey(key));
    if (const int* i = std::get_if<int>(&value)) {
      // Reading an entry as the other type must give the caller's default, never a conversion.
      // These mismatched reads also produce the warnings counted at the end.
      EXPECT_EQ(reloaded.GetInt(key, -1), *i);
      EXPECT_EQ(reloaded.GetString(key, "not a string"), "not a string");
    } else {
      EXPECT_EQ(reloaded.GetString(key, "default"), std::get<std::string>(value));
      EXPECT_EQ(reloaded.GetInt(key, -1), -1);
    }
  }
  EXPECT_EQ(reloaded.GetInt("switch", 0), 1);
  EXPECT_FALSE(reloaded.HasKey("gone"));
  // Each key was read once as the other type too: one warning each.
  EXPECT_EQ(scratch.lines->Count(LogLevel::Warning), static_cast<int>(std::size(entries)));
}

struct BrokenFile {
  const char* what;
  std::string bytes;
  const char* reason;  // a fragment of the warning
};

TEST(JsonFilePreferenceStore, ABrokenFileIsSetAsideWithOneWarningAndTheNextSaveStartsAfresh) {
  // Most cases carry a valid "ok" entry beside the damage, which would reveal a partial load. The
  // integer cases sit one step outside a 32-bit int: 2147483648 is INT_MAX + 1 and -2147483649 is
  // INT_MIN - 1. 1e309 is beyond the largest double. The last case pads with kMaxBytes characters,
  // so the JSON around them pushes the file over the limit.
  const BrokenFile cases[] = {
      {"cut short", R"({"ok": 1, "playerLevel": 3)", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"not UTF-8", "{\"ok\": 1, \"playerName\": \"\xff\"}", "not valid JSON"},
      {"an array", "[1, 2]", "holds a JSON array, not an object"},
      {"a bare number", "42", "holds a JSON number, not an object"},
      {"a boolean value", R"({"ok": 1, "soundEnabled": true})", "a boolean for \"soundEnabled\""},
      {"a fractional value", R"({"ok": 1, "playerLevel": 1.5})", "a fractional number for \"playerLevel\""},
      {"a null value", R"({"ok": 1, "playerName": null})", "a null for \"playerName\""},
      {"an array value", R"({"ok": 1, "codes": ["ru"]})", "an array for \"codes\""},
      {"an object value", R"({"ok": 1, "nested": {"a": 1}})", "an object for \"nested\""},
      {"an integer too large", R"({"ok": 1, "playerLevel": 2147483648})", "outside the integer range"},
      {"an integer too small", R"({"ok": 1, "playerLevel": -2147483649})", "outside the integer range"},
      // The JSON library refuses these with errors other than parse errors.
      {"a number out of range", R"({"ok": 1, "playerLevel": 1e309})", "not valid JSON"},
      {"nested far too deep", "{\"ok\": 1, \"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "not valid JSON"},
      {"larger than any real store", "{\"ok\": 1, \"pad\": \"" + std::string(JsonFilePreferenceStore::kMaxBytes, 'x') + "\"}",
       "more than the 1048576 bytes allowed"},
  };
  for (const BrokenFile& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory and log for each case, so that no set-aside copy or message carries over
    // into the next one.
    TempDir dir;
    Scratch scratch(dir.Path());
    WriteBytes(scratch.file, c.bytes);

    JsonFilePreferenceStore store(hop_test::DiskFiles(), scratch.file, scratch.log);
    EXPECT_FALSE(store.HasKey("ok")) << "nothing is half-loaded";
    EXPECT_EQ(store.GetInt("playerLevel", 7), 7);

    // An assertion rather than an expectation, because the next line reads the first entry.
    ASSERT_EQ(scratch.lines->entries.size(), 1u);
    const LogEntry& warning = scratch.lines->entries[0];
    EXPECT_EQ(warning.level, LogLevel::Warning);
    EXPECT_NE(warning.text.find(scratch.file.string()), std::string::npos) << warning.text;
    EXPECT_NE(warning.text.find(c.reason), std::string::npos) << warning.text;
    // The damaged file is moved, not copied: its bytes are unchanged under the new name and the
    // original path is free for the next save.
    EXPECT_EQ(ReadBytes(Corrupt(scratch.file)), c.bytes);
    EXPECT_FALSE(fs::exists(scratch.file));

    store.SetInt("playerLevel", 4);
    store.Save();
    // The count stays at one from here on: neither saving nor loading the fresh file may log
    // anything more.
    EXPECT_EQ(scratch.lines->entries.size(), 1u);
    JsonFilePreferenceStore reloaded(hop_test::DiskFiles(), scratch.file, scratch.log);
    EXPECT_EQ(reloaded.GetInt("playerLevel", 0), 4);
    EXPECT_EQ(scratch.lines->entries.size(), 1u);
    EXPECT_EQ(ReadBytes(Corrupt(scratch.file)), c.bytes) << "the set-aside copy stays";
  }
}

// Only one set-aside copy is kept, so a second damaged file overwrites the first.
TEST_F(JsonFilePreferenceStoreTest, AnOlderSetAsideFileIsReplaced) {
  WriteBytes(Corrupt(scratch.file), "older damage");
  WriteBytes(scratch.file, "{newer damage");
  JsonFilePreferenceStore store(hop_test::DiskFiles(), scratch.file, scratch.log);
  EXPECT_EQ(ReadBytes(Corrupt(scratch.file)), "{newer damage");
  EXPECT_EQ(scratch.lines->Count(LogLevel::Warning), 1);
}

TEST_F(JsonFilePreferenceStoreTest, AnUnreadableFileIsSetAsideWithOneWarning) {
  fs::create_directory(scratch.file);  // a directory where the file belongs cannot be read as one
  JsonFilePreferenceStore store(hop_test::DiskFiles(), scratch.file, scratch.log);
  ASSERT_EQ(scratch.lines->entries.size(), 1u);
  EXPECT_EQ(scratch.lines->entries[0].level, LogLevel::Warning);
  EXPECT_NE(scratch.lines->entries[0].text.find("cannot be read"), std::string::npos) << scratch.lines->entries[0].text;
  // The directory itself was moved aside, which is what lets the save below create a regular file
  // at that path.
  EXPECT_TRUE(fs::is_directory(Corrupt(scratch.file)));

  store.SetString("playerName", "Ann");
  store.Save();
  EXPECT_EQ(JsonFilePreferenceStore(hop_test::DiskFiles(), scratch.file, scratch.log).GetString("playerName"), "Ann");
  EXPECT_EQ(scratch.lines->entries.size(), 1u);
}

TEST_F(JsonFilePreferenceStoreTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  JsonFilePreferenceStore store(hop_test::DiskFiles(), scratch.file, scratch.log);
  store.SetInt("playerLevel", 1);
  store.Save();
  const std::string oldBytes = ReadBytes(scratch.file);
  // An open stream stays tied to the file it opened, even after another file takes over the name.
  // It is read only after two more saves, so it still sees the old bytes only if each save put a
  // new file in place.
  std::ifstream reader(scratch.file, std::ios::binary);  // opened on the old file

  store.SetString("playerName", std::string(100000, 'a'));
  store.Save();
  store.SetInt("playerLevel", 2);
  store.Save();

  // A file rewritten in place would show the reader new or truncated bytes.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), oldBytes);
  // Comparing the complete listing catches a leftover temporary file under any name.
  EXPECT_EQ(Listing(dir.Path()), std::set<std::string>{"preferences.json"});
  EXPECT_EQ(JsonFilePreferenceStore(hop_test::DiskFiles(), scratch.file, scratch.log).GetInt("playerLevel"), 2);
  EXPECT_TRUE(scratch.lines->entries.empty());
}

TEST_F(JsonFilePreferenceStoreTest, SaveCreatesTheHopraceHomeDirectory) {
  // Neither "fresh" nor "home" exists yet, so saving has to create two levels of directories.
  const fs::path home = dir.Path() / "fresh" / "home";
  // The lookup stands in for the environment and answers for one variable only, so the machine's
  // real settings cannot affect the result.
  const UserPaths paths = UserPaths::Resolve([&](std::string_view name) -> std::optional<std::string> {
    if (name == "HOPRACE_HOME") return home.string();
    return std::nullopt;
  });
  JsonFilePreferenceStore store(hop_test::DiskFiles(), paths.PreferencesFile(), scratch.log);
  store.SetInt("FirstRun", 0);
  store.Save();
  EXPECT_TRUE(fs::is_regular_file(home / "preferences.json"));
  EXPECT_TRUE(scratch.lines->entries.empty());
}

// What makes one save fail, and how to undo it.
struct SaveFailure {
  const char* what;
  bool needsPermissionChecks;  // root writes into read-only directories
  // Called after the store holds an unsaved change and just before Save; restore runs straight
  // after Save, before anything is checked.
  std::function<void(const fs::path& dir, JsonFilePreferenceStore& store)> arrange;
  std::function<void(const fs::path& dir)> restore;
};

TEST(JsonFilePreferenceStore, AFailedSaveLogsAnErrorAndLeavesTheOldFile) {
  // Read before any case runs, since the lambdas capture it by reference both to build the small
  // limit and to put the original back.
  struct rlimit fileLimit {};
  ::getrlimit(RLIMIT_FSIZE, &fileLimit);
  const SaveFailure cases[] = {
      {"the disk refuses the bytes", false,
       [&](const fs::path&, JsonFilePreferenceStore& store) {
         // 4096 characters guarantee that the file outgrows the 64 bytes allowed below.
         store.SetString("playerName", std::string(4096, 'z'));
         ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of ending the process
         // Copying the current limits keeps the hard limit as it was. Lowering only the soft one
         // means an unprivileged process can raise it again.
         struct rlimit small = fileLimit;
         small.rlim_cur = 64;
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       [&](const fs::path&) {
         ::setrlimit(RLIMIT_FSIZE, &fileLimit);
         ::signal(SIGXFSZ, SIG_DFL);
       }},
      {"a key that is not UTF-8", false,
       [](const fs::path&, JsonFilePreferenceStore& store) { store.SetString("\xff\xfe", "x"); },
       [](const fs::path&) {}},
      {"the directory is read-only", true,
       [](const fs::path& dir, JsonFilePreferenceStore&) { ::chmod(dir.c_str(), 0555); },
       [](const fs::path& dir) { ::chmod(dir.c_str(), 0755); }},
  };
  for (const SaveFailure& c : cases) {
    // Root bypasses directory permissions, so the save would succeed and the case would fail for
    // the wrong reason.
    if (c.needsPermissionChecks && ::geteuid() == 0) continue;
    SCOPED_TRACE(c.what);
    TempDir dir;
    Scratch scratch(dir.Path());
    {
      // A first successful save provides the old file that the failed one must leave alone.
      JsonFilePreferenceStore first(hop_test::DiskFiles(), scratch.file, scratch.log);
      first.SetInt("playerLevel", 1);
      first.Save();
    }
    const std::string oldBytes = ReadBytes(scratch.file);

    JsonFilePreferenceStore store(hop_test::DiskFiles(), scratch.file, scratch.log);
    store.SetInt("playerLevel", 2);
    c.arrange(dir.Path(), store);
    store.Save();
    // The size limit and the signal setting apply to the whole process, so they are undone before
    // any check can write output of its own.
    c.restore(dir.Path());

    ASSERT_EQ(scratch.lines->entries.size(), 1u);
    EXPECT_EQ(scratch.lines->entries[0].level, LogLevel::Error);
    EXPECT_NE(scratch.lines->entries[0].text.find(scratch.file.string()), std::string::npos)
        << scratch.lines->entries[0].text;
    EXPECT_EQ(ReadBytes(scratch.file), oldBytes);
    // A save that fails partway must also clean up the temporary file it was writing.
    EXPECT_EQ(Listing(dir.Path()), std::set<std::string>{"preferences.json"});
  }
}

TEST_F(JsonFilePreferenceStoreTest, SaveIntoAPathBlockedByAFileLogsAnError) {
  // A regular file takes the place of the parent directory, so the directory can be neither
  // created nor entered. The error has to name that path.
  WriteBytes(dir.Path() / "config", "a file, not a directory");
  JsonFilePreferenceStore store(hop_test::DiskFiles(), dir.Path() / "config" / "preferences.json", scratch.log);
  store.SetInt("playerLevel", 1);
  store.Save();
  ASSERT_EQ(scratch.lines->Count(LogLevel::Error), 1);
  EXPECT_TRUE(scratch.lines->Contains((dir.Path() / "config").string()));
  EXPECT_EQ(ReadBytes(dir.Path() / "config"), "a file, not a directory");
}

TEST_F(JsonFilePreferenceStoreTest, AWorldUsesTheStoreItIsGiven) {
  {
    World world;
    // The world takes ownership of the store, which is handed the same world's log. The block ends
    // both before the file is read back.
    world.SetPreferences(std::make_unique<JsonFilePreferenceStore>(hop_test::DiskFiles(), scratch.file, world.Log()));
    world.Preferences().SetString("playerName", "Zoe");
    world.Preferences().Save();
  }
  EXPECT_EQ(JsonFilePreferenceStore(hop_test::DiskFiles(), scratch.file, scratch.log).GetString("playerName"), "Zoe");
}

// Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does here,
// so a plain open would hang the test instead of failing it.
TEST_F(JsonFilePreferenceStoreTest, AFifoInPlaceOfTheFileIsSetAsideWithoutWaitingForAWriter) {
  ASSERT_EQ(::mkfifo(scratch.file.c_str(), 0644), 0);
  JsonFilePreferenceStore store(hop_test::DiskFiles(), scratch.file, scratch.log);
  ASSERT_EQ(scratch.lines->Count(LogLevel::Warning), 1);
  EXPECT_TRUE(scratch.lines->Contains("not a regular file"));
  EXPECT_TRUE(fs::is_fifo(Corrupt(scratch.file)));
}

TEST_F(JsonFilePreferenceStoreTest, TemporaryFilesOfASaveCutShortAreRemovedAtTheNextStart) {
  WriteBytes(scratch.file, R"({"playerLevel": 3})");
  // This name has a six-character suffix and is removed while the store is constructed; "other"
  // below does not match and must survive. The half-written level 4 must not replace the saved 3,
  // and the cleanup is silent.
  WriteBytes(dir.Path() / "preferences.json.tmp.a1B2c3", R"({"playerLevel": 4)");
  WriteBytes(dir.Path() / "preferences.json.tmp.other", "not one of ours");
  JsonFilePreferenceStore store(hop_test::DiskFiles(), scratch.file, scratch.log);
  EXPECT_EQ(store.GetInt("playerLevel"), 3);
  EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"preferences.json", "preferences.json.tmp.other"}));
  EXPECT_TRUE(scratch.lines->entries.empty());
}

// A wrong type is treated as a caller's mismatch, not as damage to the file, so nothing is set
// aside and the value stays readable as what it is.
TEST_F(JsonFilePreferenceStoreTest, AValueOfTheOtherTypeIsReportedOnceAndKept) {
  WriteBytes(scratch.file, R"({"playerLevel": "7", "playerName": 5})");
  JsonFilePreferenceStore store(hop_test::DiskFiles(), scratch.file, scratch.log);
  EXPECT_EQ(store.GetInt("playerLevel", 1), 1);
  // The repeated read adds no warning: two for playerLevel and playerName together, not three.
  EXPECT_EQ(store.GetInt("playerLevel", 1), 1);
  EXPECT_EQ(store.GetString("playerName", "player"), "player");
  ASSERT_EQ(scratch.lines->Count(LogLevel::Warning), 2);
  EXPECT_TRUE(scratch.lines->Contains("a string for \"playerLevel\" where an integer belongs"));
  EXPECT_TRUE(scratch.lines->Contains("an integer for \"playerName\" where a string belongs"));
  EXPECT_EQ(store.GetString("playerLevel"), "7") << "not reset";
  EXPECT_FALSE(fs::exists(Corrupt(scratch.file)));
}

TEST_F(JsonFilePreferenceStoreTest, SaveWritesOnlyWhenAValueChanged) {
  JsonFilePreferenceStore store(hop_test::DiskFiles(), scratch.file, scratch.log);
  store.Save();
  EXPECT_FALSE(fs::exists(scratch.file)) << "nothing to save";
  store.SetInt("playerLevel", 2);
  store.Save();
  ASSERT_TRUE(fs::exists(scratch.file));
  // Deleting the file behind the store's back makes a write visible: if the next save wrote
  // anything, the file would be back.
  fs::remove(scratch.file);
  store.SetInt("playerLevel", 2);  // the same value again
  store.Save();
  EXPECT_FALSE(fs::exists(scratch.file)) << "an unchanged store is not rewritten";
  // Deleting a key counts as a change, so the file is written even though the store is now empty.
  store.DeleteKey("playerLevel");
  store.Save();
  EXPECT_TRUE(fs::exists(scratch.file));
}

TEST_F(JsonFilePreferenceStoreTest, ARefusedSaveIsReportedOnceUntilASaveSucceeds) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  WriteBytes(scratch.file, R"({"playerLevel": 3})");
  ::chmod(dir.Path().c_str(), 0555);
  // Mode 0555 still allows files in the directory to be opened but none to be created or renamed,
  // so loading works and saving does not.
  JsonFilePreferenceStore store(hop_test::DiskFiles(), scratch.file, scratch.log);
  EXPECT_EQ(store.GetInt("playerLevel"), 3) << "a read-only directory still gives the stored progress";
  // Three saves fail, for levels 4, 5 and 6, yet only the first may log an error.
  for (int level = 4; level < 7; ++level) {
    store.SetInt("playerLevel", level);
    store.Save();
  }
  ASSERT_EQ(scratch.lines->Count(LogLevel::Error), 1);
  EXPECT_TRUE(scratch.lines->Contains("progress will not be saved"));
  ::chmod(dir.Path().c_str(), 0755);
  // No value was set since the last failure, so this writes only if a failed save leaves the
  // changes pending. The 6 read back next proves it did.
  store.Save();
  EXPECT_EQ(JsonFilePreferenceStore(hop_test::DiskFiles(), scratch.file, scratch.log).GetInt("playerLevel"), 6);
  ::chmod(dir.Path().c_str(), 0555);
  // The success above reset the reporting, so this failure is the second error logged.
  store.SetInt("playerLevel", 7);
  store.Save();
  EXPECT_EQ(scratch.lines->Count(LogLevel::Error), 2) << "a new failure after a success is told again";
  ::chmod(dir.Path().c_str(), 0755);
}

}  // namespace
}  // namespace engine
