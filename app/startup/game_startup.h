// What every front end (headless, desktop, browser) does before the first frame: checks the
// whole content pack, makes the world with its log sinks and the player's preference store,
// installs the SDK stand-ins, loads the manifest, picks the language and asks for the first
// scene. The front end
// then adds its platform (window, sound device) and runs frames.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/platform_kind.h"
#include "engine/content/content_error.h"
#include "engine/core/world.h"
#include "platform/storage/user_paths.h"
#include "sdk/ads/ad_callbacks.h"
#include "sdk/ads/simulated_ad_mediation.h"
#include "sdk/attribution/local_attribution_sdk.h"
#include "sdk/common/wall_clock.h"
#include "sdk/geo/flag_atlas.h"
#include "sdk/geo/locale_geo_location.h"
#include "sdk/localization/localization.h"
#include "sdk/notifications/desktop_notification_service.h"
#include "sdk/social/app_event_sink.h"
#include "sdk/social/json_lines_event_sink.h"
#include "sdk/social/local_social_sdk.h"

namespace engine {
class ContentLibrary;
class FileSystem;
class LogSink;
class TypeRegistry;
}  // namespace engine

namespace startup {

struct StartupResult;
struct StartupOptions;
StartupResult StartGame(const engine::TypeRegistry& types, const StartupOptions& options);

struct StartupOptions {
  // The front end's file system (the desktop's and the headless one's: platform::DiskFileSystem);
  // it must outlive the running game.
  engine::FileSystem* files = nullptr;
  std::filesystem::path contentDir = "content";
  uint64_t seed = 1;
  engine::PlatformKind platform = engine::PlatformKind::Desktop;
  // Where the player's files go (HOPRACE_HOME and the usual variables) and the locale.
  platform::Environment environment;
  // The front end's own log sinks, added before the standard ones (warnings on standard error,
  // the log file), so they see the start-up's messages too.
  std::vector<std::shared_ptr<engine::LogSink>> logSinks;
  // The browser: the log and the analytics go to the front end's own sinks only (its console),
  // never to standard error nor to files that would fill the page's small storage.
  bool ownSinksOnly = false;
  // Wraps the analytics event sink (the JSON-lines file, or memory without one); the headless
  // front end also tells each event on standard output.
  std::function<std::shared_ptr<sdk::AppEventSink>(engine::World&, std::shared_ptr<sdk::AppEventSink>)> wrapEvents;
  // Shows a local notification that has come due (the headless front end: notify-send); may be
  // empty.
  std::function<void(engine::World&, const sdk::LocalNotification&)> presentNotification;
  // Told why a user file (the log) could not be used; what it would hold stays in memory and
  // the game goes on.
  std::function<void(const std::string&)> note;
};

// The running game and the services it reaches; the front end keeps it for the whole run.
class RunningGame {
 public:
  // Makes the world and its services over the checked pack; the manifest is not read yet.
  RunningGame(const engine::TypeRegistry& types, const StartupOptions& options, sdk::FlagAtlas atlas);
  ~RunningGame();
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  engine::World& World() { return world_; }
  engine::ContentLibrary& Library() { return *library_; }
  // Where the player's files are; nullopt when they stay in memory.
  const std::optional<platform::UserPaths>& Paths() const { return paths_; }
  sdk::AdCallbacks& Ads() { return ads_; }
  sdk::SimulatedAdMediation& AdMediation() { return *adMediation_; }
  sdk::DesktopNotificationService& Notifications() { return *notifications_; }
  sdk::Localization& Localization() { return *localization_; }
  sdk::AppEventSink& Events() { return *events_; }
  // The analytics file; nullptr when the events stay in memory.
  sdk::JsonLinesEventSink* EventFile() { return eventFile_.get(); }

 private:
  friend StartupResult StartGame(const engine::TypeRegistry& types, const StartupOptions& options);
  // Reads the manifest and the language tables; false with `result` saying why.
  bool LoadContent(const platform::Environment& environment, StartupResult& result);

  // Declared before the world: its objects reach them until it is gone.
  sdk::FlagAtlas atlas_;
  sdk::AdCallbacks ads_;
  sdk::SystemWallClock clock_;
  std::optional<sdk::Localization> localization_;
  std::optional<platform::UserPaths> paths_;
  engine::World world_;
  std::shared_ptr<sdk::JsonLinesEventSink> eventFile_;
  std::shared_ptr<sdk::AppEventSink> events_;
  std::unique_ptr<sdk::LocalAttributionSdk> attribution_;
  std::unique_ptr<sdk::LocalSocialSdk> social_;
  std::unique_ptr<sdk::LocaleGeoLocation> geo_;
  std::unique_ptr<sdk::SimulatedAdMediation> adMediation_;
  std::unique_ptr<sdk::DesktopNotificationService> notifications_;
  engine::ContentLibrary* library_ = nullptr;
};

struct StartupResult {
  std::unique_ptr<RunningGame> game;  // nullptr when the game cannot start
  // Why not: a message, or the content's problems.
  std::string error;
  std::vector<engine::ContentError> problems;
};

// Checks the pack first, so the game never starts on half-loaded content; then makes the running
// game, reads the manifest, picks the language (the stored one, else the locale's) and asks for
// the first scene (built at the end of the first frame).

}  // namespace startup
