/*
 * Checks how notifications are handed to an external notify-send command that is looked up through
 * PATH. Each test gets its own directory with a bin folder, may put a fake script there that
 * records its arguments, and passes the notifier a made-up environment holding only PATH. The
 * recorded arguments can be read only after the notifier is destroyed, because its destructor
 * waits for the command to finish.
 */
#include "platform/notify/notify_send.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

class NotifySendTest : public ::testing::Test {
 protected:
  // The test's name and the process id keep parallel runs apart. Anything left under the same name
  // is removed first, so an old "args" file cannot be mistaken for a new one.
  NotifySendTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(::testing::TempDir()) / (std::string("hop_notify_") + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "bin");
  }
  ~NotifySendTest() override { fs::remove_all(dir); }

  // A stand-in notify-send that writes each argument it gets on a line of "args" beside it.
  void InstallFake() const {
    const fs::path script = dir / "bin" / "notify-send";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n";
    // The script needs its execute bit, which a newly written file does not have.
    fs::permissions(script, fs::perms::owner_all);
  }
  // The lambda holds its own copy of the path, so it stays valid after the caller's string is
  // gone.
  Environment WithPath(const std::string& path) const {
    return [path](std::string_view name) -> std::optional<std::string> {
      if (name == "PATH") return path;
      return std::nullopt;
    };
  }
  std::vector<std::string> Arguments() const {
    std::ifstream in(dir / "bin" / "args");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir;
};

TEST_F(NotifySendTest, TheTextsGoAsPlainArgumentsAfterTheEndOfOptions) {
  InstallFake();
  // A title starting with a dash would be read as an option if it did not come after "--".
  const std::string title = "-u critical";
  const std::string text = "$(touch " + (dir / "pwned").string() + "); `id` & echo hi";
  {
    // Two empty entries and a relative one come before the real directory, so the search has to
    // pass over them and carry on.
    NotifySend notify(WithPath("::relative/bin:" + (dir / "bin").string()));
    ASSERT_TRUE(notify.Available());
    EXPECT_TRUE(notify.Show(title, text));
  }  // waits for the run to end
  EXPECT_EQ(Arguments(), (std::vector<std::string>{"--app-name=Hop Race", "--", title, text}));
  EXPECT_FALSE(fs::exists(dir / "pwned")) << "no shell ever saw the text";
}

TEST_F(NotifySendTest, WithoutTheCommandNothingIsShown) {
  // The bin folder exists here but is empty, as InstallFake is not called. The other two cases are
  // a relative PATH and an empty one.
  for (const std::string& path : {(dir / "bin").string(), std::string("."), std::string()}) {
    NotifySend notify(WithPath(path));
    EXPECT_FALSE(notify.Available()) << path;
    EXPECT_FALSE(notify.Show("title", "text"));
  }
  NotifySend unset([](std::string_view) -> std::optional<std::string> { return std::nullopt; });
  EXPECT_FALSE(unset.Available());
}

TEST_F(NotifySendTest, ARelativePathEntryIsNeverSearched) {
  InstallFake();
  const fs::path before = fs::current_path();
  // From this directory the entry "bin" would lead to the fake script. The working directory
  // belongs to the whole process, so it is put back straight after the notifier is built.
  fs::current_path(dir);
  NotifySend notify(WithPath("bin"));
  fs::current_path(before);
  EXPECT_FALSE(notify.Available());
}

}  // namespace
}  // namespace platform
