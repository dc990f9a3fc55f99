/*
 * Checks how preferences reach and leave a JSON file on disk, including damaged files and saves
 * that fail. A store reads its file when it is constructed and writes it when Save is called, so
 * the tests prepare the file first, then build a store, change values, save, and read the result
 * through a second store or as raw bytes. A memory log shows whether the store stayed quiet,
 * warned about a damaged file or reported a failed save. Each test works in a temporary directory
 * that is removed afterwards.
 */
#include "platform/storage/json_file_preference_store.h"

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
#include "platform/storage/user_paths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string templ = (fs::temp_directory_path() / "hop-prefs-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
  }
  ~TempDir() {
    std::error_code ec;
    // Entries cannot be removed from a directory without write permission, and a test may have
    // taken it away. The error codes are dropped because a destructor must not throw.
    fs::permissions(path_, fs::perms::owner_all, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened gives an empty string, so a missing file and an empty one look the
// same here.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// Appends to the whole file name: preferences.json becomes preferences.json.corrupt.
fs::path Corrupt(const fs::path& file) { return fs::path(file.string() + ".corrupt"); }

// A log that keeps its lines, with the file of one test.
struct Scratch {
  // The sink is declared below the log, but members are initialized before the constructor body
  // runs, so it exists by now.
  explicit Scratch(const fs::path& dir) : file(dir / "preferences.json") { log.AddSink(lines); }
  fs::path file;
  engine::Log log;
  std::shared_ptr<engine::MemoryLogSink> lines = std::make_shared<engine::MemoryLogSink>();
};

class JsonFilePreferenceStoreTest : public testing::Test {
 protected:
  TempDir dir;
  // Takes its path from dir, which must therefore stay declared above it.
  Scratch scratch{dir.Path()};
};

TEST_F(JsonFilePreferenceStoreTest, AMissingFileGivesTheDefaultsQuietly) {
  JsonFilePreferenceStore store(scratch.file, scratch.log);
  EXPECT_EQ(store.GetInt("playerLevel", 0), 0);
  EXPECT_EQ(store.GetInt("musicEnabled", 1), 1);
  EXPECT_EQ(store.GetString("playerName", "player"), "player");
  EXPECT_FALSE(store.HasKey("playerLevel"));
  EXPECT_TRUE(scratch.lines->entries.empty());
  EXPECT_FALSE(fs::exists(scratch.file)) << "reading must not write";
}

TEST_F(JsonFilePreferenceStoreTest, ValuesRoundTripThroughASecondStore) {
  using Value = std::variant<int, std::string>;
  // The limits of int, empty keys and values, non-ASCII text, JSON escapes and embedded zero
  // bytes. The two strings with a \0 carry an explicit length (17 and 14), because a plain literal
  // would end at the zero.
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
    JsonFilePreferenceStore store(scratch.file, scratch.log);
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
  EXPECT_TRUE(nlohmann::json::parse(ReadBytes(scratch.file)).is_object());

  JsonFilePreferenceStore reloaded(scratch.file, scratch.log);
  for (const auto& [key, value] : entries) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(reloaded.HasKey(key));
    if (const int* i = std::get_if<int>(&value)) {
      EXPECT_EQ(reloaded.GetInt(key, -1), *i);
      // Asking for the other type yields the caller's default, not a conversion.
      EXPECT_EQ(reloaded.GetString(key, "not a string"), "not a string");
    } else {
      EXPECT_EQ(reloaded.GetString(key, "default"), std::get<std::string>(value));
      EXPECT_EQ(reloaded.GetInt(key, -1), -1);
    }
  }
  EXPECT_EQ(reloaded.GetInt("switch", 0), 1);
  EXPECT_FALSE(reloaded.HasKey("gone"));
  EXPECT_TRUE(scratch.lines->entries.empty());
}

struct BrokenFile {
  const char* what;
  std::string bytes;
  const char* reason;  // a fragment of the warning
};

TEST(JsonFilePreferenceStore, ABrokenFileIsSetAsideWithOneWarningAndTheNextSaveStartsAfresh) {
  // The cases with an "ok" entry put it first, so a loader that kept what it had read before the
  // fault would show it. 2147483648 and -2147483649 lie one past either end of a 32-bit int.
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
  };
  for (const BrokenFile& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh directory for every case keeps one case's set-aside file from being taken for the
    // next one's.
    TempDir dir;
    Scratch scratch(dir.Path());
    WriteBytes(scratch.file, c.bytes);

    JsonFilePreferenceStore store(scratch.file, scratch.log);
    EXPECT_FALSE(store.HasKey("ok")) << "nothing is half-loaded";
    // 7 occurs in none of the files, so it can come just from the default.
    EXPECT_EQ(store.GetInt("playerLevel", 7), 7);

    ASSERT_EQ(scratch.lines->entries.size(), 1u);
    const engine::LogEntry& warning = scratch.lines->entries[0];
    EXPECT_EQ(warning.level, engine::LogLevel::Warning);
    EXPECT_NE(warning.text.find(scratch.file.string()), std::string::npos) << warning.text;
    EXPECT_NE(warning.text.find(c.reason), std::string::npos) << warning.text;
    // The damaged bytes were moved, not copied: they are found under the new name and the old name
    // is free.
    EXPECT_EQ(ReadBytes(Corrupt(scratch.file)), c.bytes);
    EXPECT_FALSE(fs::exists(scratch.file));

    store.SetInt("playerLevel", 4);
    store.Save();
    EXPECT_EQ(scratch.lines->entries.size(), 1u);
    JsonFilePreferenceStore reloaded(scratch.file, scratch.log);
    EXPECT_EQ(reloaded.GetInt("playerLevel", 0), 4);
    EXPECT_EQ(scratch.lines->entries.size(), 1u);
    EXPECT_EQ(ReadBytes(Corrupt(scratch.file)), c.bytes) << "the set-aside copy stays";
  }
}

TEST_F(JsonFilePreferenceStoreTest, AnOlderSetAsideFileIsReplaced) {
  WriteBytes(Corrupt(scratch.file), "older damage");
  WriteBytes(scratch.file, "{newer damage");
  JsonFilePreferenceStore store(scratch.file, scratch.log);
  EXPECT_EQ(ReadBytes(Corrupt(scratch.file)), "{newer damage");
  EXPECT_EQ(scratch.lines->Count(engine::LogLevel::Warning), 1);
}

TEST_F(JsonFilePreferenceStoreTest, AnUnreadableFileIsSetAsideWithOneWarning) {
  fs::create_directory(scratch.file);  // a directory where the file belongs cannot be read as one
  JsonFilePreferenceStore store(scratch.file, scratch.log);
  ASSERT_EQ(scratch.lines->entries.size(), 1u);
  EXPECT_EQ(scratch.lines->entries[0].level, engine::LogLevel::Warning);
  EXPECT_NE(scratch.lines->entries[0].text.find("cannot be read"), std::string::npos) << scratch.lines->entries[0].text;
  EXPECT_TRUE(fs::is_directory(Corrupt(scratch.file)));

  // With the directory moved out of the way, the path is free again for a normal save.
  store.SetString("playerName", "Ann");
  store.Save();
  EXPECT_EQ(JsonFilePreferenceStore(scratch.file, scratch.log).GetString("playerName"), "Ann");
  EXPECT_EQ(scratch.lines->entries.size(), 1u);
}

TEST_F(JsonFilePreferenceStoreTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  JsonFilePreferenceStore store(scratch.file, scratch.log);
  store.SetInt("playerLevel", 1);
  store.Save();
  const std::string oldBytes = ReadBytes(scratch.file);
  // On POSIX an open stream keeps reading the file it opened, even after another file has been
  // renamed over that path.
  std::ifstream reader(scratch.file, std::ios::binary);  // opened on the old file

  // Longer than the first file by far, so an in-place rewrite could not pass for the old bytes.
  store.SetString("playerName", std::string(100000, 'a'));
  store.Save();
  store.SetInt("playerLevel", 2);
  store.Save();

  // A file rewritten in place would show the reader new or truncated bytes.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), oldBytes);
  EXPECT_EQ(Listing(dir.Path()), std::set<std::string>{"preferences.json"});
  EXPECT_EQ(JsonFilePreferenceStore(scratch.file, scratch.log).GetInt("playerLevel"), 2);
  EXPECT_TRUE(scratch.lines->entries.empty());
}

TEST_F(JsonFilePreferenceStoreTest, SaveCreatesTheHopraceHomeDirectory) {
  const fs::path home = dir.Path() / "fresh" / "home";
  // The lookup stands in for the process environment and answers just one name, so the user's real
  // settings play no part.
  const UserPaths paths = UserPaths::Resolve([&](std::string_view name) -> std::optional<std::string> {
    if (name == "HOPRACE_HOME") return home.string();
    return std::nullopt;
  });
  JsonFilePreferenceStore store(paths.PreferencesFile(), scratch.log);
  store.SetInt("FirstRun", 0);
  store.Save();
  EXPECT_TRUE(fs::is_regular_file(home / "preferences.json"));
  EXPECT_TRUE(scratch.lines->entries.empty());
}

// What makes one save fail, and how to undo it.
struct SaveFailure {
  const char* what;
  bool needsPermissionChecks;  // root writes into read-only directories
  // Runs after the store has loaded the old file and changed a value, just before the save.
  std::function<void(const fs::path& dir, JsonFilePreferenceStore& store)> arrange;
  std::function<void(const fs::path& dir)> restore;
};

TEST(JsonFilePreferenceStore, AFailedSaveLogsAnErrorAndLeavesTheOldFile) {
  // Kept outside the cases, since the lambdas refer to it when lowering and restoring the limit.
  struct rlimit fileLimit {};
  ::getrlimit(RLIMIT_FSIZE, &fileLimit);
  const SaveFailure cases[] = {
      {"the disk refuses the bytes", false,
       [&](const fs::path&, JsonFilePreferenceStore& store) {
         store.SetString("playerName", std::string(4096, 'z'));
         ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of ending the process
         // Lowers just the soft limit, to 64 bytes. A process may raise its soft limit up to the
         // hard one without privileges, so the restore step can undo this.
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
    if (c.needsPermissionChecks && ::geteuid() == 0) continue;
    SCOPED_TRACE(c.what);
    TempDir dir;
    Scratch scratch(dir.Path());
    {
      JsonFilePreferenceStore first(scratch.file, scratch.log);
      first.SetInt("playerLevel", 1);
      first.Save();
    }
    const std::string oldBytes = ReadBytes(scratch.file);

    JsonFilePreferenceStore store(scratch.file, scratch.log);
    // Differs from the saved 1, so a write that went through would change the bytes compared
    // below.
    store.SetInt("playerLevel", 2);
    c.arrange(dir.Path(), store);
    store.Save();
    // Undone before the checks: the file size limit applies to the whole process, and a failing
    // ASSERT returns from the test at once.
    c.restore(dir.Path());

    ASSERT_EQ(scratch.lines->entries.size(), 1u);
    EXPECT_EQ(scratch.lines->entries[0].level, engine::LogLevel::Error);
    EXPECT_NE(scratch.lines->entries[0].text.find(scratch.file.string()), std::string::npos)
        << scratch.lines->entries[0].text;
    EXPECT_EQ(ReadBytes(scratch.file), oldBytes);
    // A temporary file left by the failed attempt would show up here.
    EXPECT_EQ(Listing(dir.Path()), std::set<std::string>{"preferences.json"});
  }
}

TEST_F(JsonFilePreferenceStoreTest, SaveIntoAPathBlockedByAFileLogsAnError) {
  // The store needs a directory called config, but a plain file holds that name, so the directory
  // cannot be created.
  WriteBytes(dir.Path() / "config", "a file, not a directory");
  JsonFilePreferenceStore store(dir.Path() / "config" / "preferences.json", scratch.log);
  store.SetInt("playerLevel", 1);
  store.Save();
  ASSERT_EQ(scratch.lines->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(scratch.lines->Contains((dir.Path() / "config").string()));
  EXPECT_EQ(ReadBytes(dir.Path() / "config"), "a file, not a directory");
}

TEST_F(JsonFilePreferenceStoreTest, AWorldUsesTheStoreItIsGiven) {
  {
    engine::World world;
    world.SetPreferences(std::make_unique<JsonFilePreferenceStore>(scratch.file, world.Log()));
    world.Preferences().SetString("playerName", "Zoe");
    // An explicit save, so the check below does not depend on what happens when the world goes
    // away.
    world.Preferences().Save();
  }
  EXPECT_EQ(JsonFilePreferenceStore(scratch.file, scratch.log).GetString("playerName"), "Zoe");
}

}  // namespace
}  // namespace platform
