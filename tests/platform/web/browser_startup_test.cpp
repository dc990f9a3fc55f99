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
#include "engine/log/log.h"
#include "platform/null/null_platform.h"
#include "platform/web/core/bounded_event_log.h"
#include "platform/web/core/browser_environment.h"
#include "platform/web/core/stored_file_system.h"
#include "tests/support/disk_files.h"

namespace {

std::filesystem::path ShippedContent() {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  if (!fixtures) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(fixtures ? fixtures : "") / ".." / ".." / "content";
}

TEST(BrowserStartup, KeepsOnlyThePlayersFilesInStorageAndTellsTheRestToItsOwnSinks) {
  engine::TypeRegistry types;
  RegisterAllTypes(types);
  platform::MemoryKeyValueStore storage;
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

}  // namespace
