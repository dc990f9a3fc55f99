/*
 * Checks which directories the game's settings and data go to for a given set of environment
 * variables. Each case feeds a made-up environment to the resolver and compares the resulting
 * directories, so the real environment of the machine plays no part. A second table holds
 * environments that leave at least one directory without a place, which must throw.
 */
#include "platform/storage/user_paths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace platform {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

// The map is copied into the lambda, so the lookup outlives its argument. A variable set to "" is
// returned as an empty string, distinct from a missing one, which lets the cases test both.
// Searching by string_view without building a string works because Variables uses std::less<>.
Environment Fake(const Variables& variables) {
  return [variables](std::string_view name) -> std::optional<std::string> {
    auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

// An expected pair of directories for one environment; `what` labels the case in a failure.
struct PathCase {
  const char* what;
  Variables environment;
  const char* configDir;
  const char* dataDir;
};

TEST(UserPaths, FollowHopraceHomeThenXdgThenHome) {
  // HOPRACE_HOME is used as it stands for both directories, while the XDG and HOME bases get
  // "hoprace" added: /cfg becomes /cfg/hoprace, but /tmp/run7 stays /tmp/run7. The two XDG
  // variables are judged separately, so one may fall back to HOME while the other is used.
  const PathCase cases[] = {
      {"HOME alone", {{"HOME", "/home/ann"}}, "/home/ann/.config/hoprace", "/home/ann/.local/share/hoprace"},
      {"absolute XDG directories",
       {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}},
       "/cfg/hoprace",
       "/data/hoprace"},
      {"XDG directories without HOME", {{"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}}, "/cfg/hoprace",
       "/data/hoprace"},
      {"relative XDG directories are ignored",
       {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "./data"}},
       "/home/ann/.config/hoprace",
       "/home/ann/.local/share/hoprace"},
      {"empty XDG directories are ignored",
       {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}},
       "/home/ann/.config/hoprace",
       "/home/ann/.local/share/hoprace"},
      {"one XDG directory set, the other defaulted",
       {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}},
       "/home/ann/.config/hoprace",
       "/data/hoprace"},
      {"HOPRACE_HOME takes every file",
       {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}, {"HOPRACE_HOME", "/tmp/run7"}},
       "/tmp/run7",
       "/tmp/run7"},
      {"HOPRACE_HOME without HOME", {{"HOPRACE_HOME", "/tmp/run7"}}, "/tmp/run7", "/tmp/run7"},
      {"HOPRACE_HOME may be relative", {{"HOPRACE_HOME", "sandbox"}}, "sandbox", "sandbox"},
      {"an empty HOPRACE_HOME is unset", {{"HOME", "/home/ann"}, {"HOPRACE_HOME", ""}}, "/home/ann/.config/hoprace",
       "/home/ann/.local/share/hoprace"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.what);
    const UserPaths paths = UserPaths::Resolve(Fake(c.environment));
    EXPECT_EQ(paths.ConfigDir(), std::filesystem::path(c.configDir));
    EXPECT_EQ(paths.DataDir(), std::filesystem::path(c.dataDir));
    EXPECT_EQ(paths.PreferencesFile(), std::filesystem::path(c.configDir) / "preferences.json");
    // Only the log's directory is fixed here; its file name is left open.
    EXPECT_EQ(paths.LogFile().parent_path(), std::filesystem::path(c.dataDir));
  }
}

TEST(UserPaths, AnEnvironmentNamingNoPlaceIsAnError) {
  // One directory resolved is not enough. In the last case the configuration has /cfg, but the
  // relative "data" is ignored and there is no HOME to fall back on.
  const Variables cases[] = {
      {},
      {{"HOME", ""}},
      {{"XDG_CONFIG_HOME", "/cfg"}},  // the data directory has nowhere to go
      {{"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "data"}},
  };
  for (const Variables& environment : cases) {
    try {
      UserPaths::Resolve(Fake(environment));
      ADD_FAILURE() << "resolved with " << environment.size() << " variables";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("HOPRACE_HOME"), std::string::npos) << e.what();
      // The leading " and " matters: HOPRACE_HOME itself contains "HOME", so a search for the bare
      // word would succeed even if the message never mentioned HOME.
      EXPECT_NE(std::string(e.what()).find(" and HOME"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace platform
