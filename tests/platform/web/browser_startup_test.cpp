// The browser's start-up over its storage, run headless: the player's files go to the key-value
// store, the log and the analytics only to the front end's sinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/all_types.h"
#include "app/startup/game_startup.h"
#include "engine/content/type_registry.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/ui/ui_system.h"
#include "platform/null/null_platform.h"
#include "platform/web/core/bounded_event_log.h"
#include "platform/web/core/browser_environment.h"
#include "platform/web/core/stored_file_system.h"
#include "tests/support/disk_files.h"

namespace {

// Finds the content directory by going two levels up from HOP_FIXTURES. ASSERT macros need a void
// function, so a missing variable is recorded with ADD_FAILURE and a path is still returned, built
// from an empty string.
std::filesystem::path ShippedContent() {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  if (!fixtures) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(fixtures ? fixtures : "") / ".." / ".." / "content";
}

// Plays a session from start to quit and then looks at what is left in storage. An event file or a
// log file written below /user would show up as an extra key.
TEST(BrowserStartup, KeepsOnlyThePlayersFilesInStorageAndTellsTheRestToItsOwnSinks) {
  engine::TypeRegistry types;
  RegisterAllTypes(types);
  platform::MemoryKeyValueStore storage;
  // Paths below /user go to storage and the others to the disk, which is how the shipped content
  // is read.
  platform::StoredFileSystem files(storage, "/user", hop_test::DiskFiles());
  auto log = std::make_shared<engine::MemoryLogSink>();
  std::shared_ptr<platform::BoundedEventLog> events;
  startup::StartupOptions options;
  options.files = &files;
  options.contentDir = ShippedContent();
  options.platform = engine::PlatformKind::Web;
  options.environment = platform::BrowserEnvironment("/user", "de-DE");
  options.logSinks.push_back(log);
  options.ownSinksOnly = true;
  // StartGame hands over its own event sink, which is ignored here; the returned log is used
  // instead. The lambda fills events by reference, so the test can read the log afterwards.
  options.wrapEvents = [&](engine::World&, std::shared_ptr<sdk::AppEventSink>) {
    events = std::make_shared<platform::BoundedEventLog>(nullptr);
    return std::shared_ptr<sdk::AppEventSink>(events);
  };
  startup::StartupResult started = startup::StartGame(types, options);
  ASSERT_TRUE(started.game) << started.error;
  EXPECT_EQ(started.game->EventFile(), nullptr);
  {
    platform::NullPlatform platform(started.game->World());
    platform.RunFor(2.0);
    // Pause and quit come before the keys are read, so files written at those moments count too.
    started.game->World().SendApplicationPause(true);
    started.game->World().SendApplicationQuit();
  }
  ASSERT_TRUE(events);
  EXPECT_FALSE(events->Events().empty());
  EXPECT_EQ(events->Events().front().name, "fb_mobile_activate_app");
  EXPECT_FALSE(log->entries.empty());
  std::vector<std::string> keys = storage.Keys();
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"/user/notifications.json", "/user/preferences.json"}));
}

// On a phone the whole track is the place to tap: during a race no part of the shipped round
// screen takes a tap away from the hop (texts over the track included).
TEST(BrowserStartup, TapsOnTheTrackDuringARaceAreHopsNotUiTaps) {
  engine::TypeRegistry types;
  RegisterAllTypes(types);
  platform::MemoryKeyValueStore storage;
  platform::StoredFileSystem files(storage, "/user", hop_test::DiskFiles());
  startup::StartupOptions options;
  options.files = &files;
  options.contentDir = ShippedContent();
  options.platform = engine::PlatformKind::Web;
  options.environment = platform::BrowserEnvironment("/user", "en-US");
  options.ownSinksOnly = true;
  startup::StartupResult started = startup::StartGame(types, options);
  ASSERT_TRUE(started.game) << started.error;
  engine::World& world = started.game->World();
  platform::NullPlatform platform(world);
  // The points below are pixels of this 1080 by 1920 portrait screen, so the size has to be in
  // force before the UI is asked.
  world.Input().QueueScreenSize({1080.0f, 1920.0f});
  platform.RunFor(2.0);
  engine::UISystem& ui = engine::UISystem::Of(world);
  // Shows that Raycast does find UI on this screen; without it, the null results at the end could
  // come from a UI that never appeared.
  ASSERT_NE(ui.Raycast({540.0f, 1520.0f}), nullptr) << "the start button";
  // A frame runs between press and release, so the two do not arrive together.
  world.Input().QueuePointerPress({540.0f, 1520.0f});
  platform.Frame();
  world.Input().QueuePointerRelease({540.0f, 1520.0f});
  platform.RunFor(5.0);
  for (const engine::Vec2& at : {engine::Vec2{540.0f, 960.0f}, engine::Vec2{540.0f, 260.0f}, engine::Vec2{540.0f, 1350.0f},
                                 engine::Vec2{150.0f, 700.0f}, engine::Vec2{930.0f, 1200.0f}})
    EXPECT_EQ(ui.Raycast(at), nullptr) << "a tap at (" << at.x << ", " << at.y << ") goes to the UI";
}

}  // namespace
