#include "app/headless/play_command.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/headless/echo_event_sink.h"
#include "app/headless/session_narrator.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/log/file_log_sink.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/prefs/json_file_preference_store.h"
#include "game/analytics_ads/outside_services.h"
#include "game/core/commands/command_list.h"
#include "game/core/variables/command_list_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/services/preference_keys.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/jumping/player_identity.h"
#include "game/ui_core/ui_core.h"
#include "game/ui_core/ui_screen.h"
#include "platform/null/null_platform.h"
#include "platform/notify/notify_send.h"
#include "platform/storage/disk_file_system.h"
#include "sdk/ads/ad_callbacks.h"
#include "sdk/ads/simulated_ad_mediation.h"
#include "sdk/attribution/local_attribution_sdk.h"
#include "sdk/common/wall_clock.h"
#include "sdk/geo/flag_atlas.h"
#include "sdk/geo/locale_country.h"
#include "sdk/geo/locale_geo_location.h"
#include "sdk/localization/language_source.h"
#include "sdk/localization/localization.h"
#include "sdk/notifications/desktop_notification_service.h"
#include "sdk/social/json_lines_event_sink.h"
#include "sdk/social/local_social_sdk.h"
#include "sdk/social/memory_event_sink.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// The scripted human taps a little slower than a hop lasts (0.35 s), as a steady player would.
constexpr int kFramesPerTap = 24;
// Game time the scripted human waits for a screen it can act on, or for a press to be answered.
constexpr double kPatience = 10.0;

// Counts the errors the game logs, so a run that went wrong does not pass for a good one.
class ErrorCounter final : public engine::LogSink {
 public:
  void Write(const engine::LogEntry& entry) override {
    if (entry.level == engine::LogLevel::Error) ++errors;
  }
  int errors = 0;
};

bool PrintProblems(const std::string& dir, const std::vector<engine::ContentError>& problems) {
  if (problems.empty()) return false;
  std::printf("play: the content in %s has problems:\n", dir.c_str());
  for (const engine::ContentError& problem : problems) std::printf("  %s\n", problem.Line().c_str());
  return true;
}

// Where the player's files go; nullopt (with a note) when no usable place is set.
std::optional<platform::UserPaths> ResolvePaths(const platform::Environment& environment) {
  try {
    return platform::UserPaths::Resolve(environment);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "play: %s; progress and analytics stay in memory\n", e.what());
    return std::nullopt;
  }
}

// The scripted human plays through the screens as a player would, with presses and releases
// of the pointer: the main screen's start control, then (once the round screen's countdown
// has let the racers go) taps until the player is past the finish line, and the result
// screen's next button a moment after it shows.
class ScriptedHuman {
 public:
  ScriptedHuman(engine::World& world, SessionNarrator& narrator) : world_(world), narrator_(narrator) {}

  // One step before each frame; false when the game stopped answering.
  bool Step() {
    if (releaseAt_) {
      world_.Input().QueuePointerRelease(*releaseAt_);
      releaseAt_.reset();
      return true;
    }
    const std::string screen = CurrentScreen();
    if (screen != screen_) {
      screen_ = screen;
      shownAt_ = world_.Time().GameTime();
      pressed_ = false;
      racing_ = false;
    }
    if (screen == "Main") return PressOnce("Main/StartButton", kReadingTime);
    if (screen == "Result") return PressOnce("Result/NextButton", kReadingTime);
    if (screen == "Round") {
      Race();
      return true;
    }
    // Loading, or the revive offer, which this player lets run out.
    return TimeLeft("the game shows no screen the player can act on");
  }

 private:
  // Game time the player looks at a screen before pressing its button.
  static constexpr double kReadingTime = 1.0;

  std::string CurrentScreen() const {
    UIC::UICore* core = narrator_.Screens();
    UIC::UIScreen* top = core ? core->CurrentScreen() : nullptr;
    return top ? top->Object().Name() : "";
  }

  // Presses the control at `path` below the canvas once the screen has been read.
  bool PressOnce(std::string_view path, double after) {
    if (pressed_ || world_.Time().GameTime() - shownAt_ < after) return TimeLeft("a pressed button did nothing");
    engine::SceneObject& control = Find(path);
    const engine::Vec3 centre = control.GetTransform().Position();
    const engine::Canvas* canvas = narrator_.Screens()->Object().GetComponent<engine::Canvas>();
    if (!canvas) throw std::runtime_error("the screen core is on no canvas");
    const engine::Vec2 at = canvas->CanvasToScreen({centre.x, centre.y});
    world_.Input().QueuePointerPress(at);
    releaseAt_ = at;
    pressed_ = true;
    shownAt_ = world_.Time().GameTime();
    char text[120];
    std::snprintf(text, sizeof text, "the player presses %s at (%.0f, %.0f)", std::string(path).c_str(), at.x, at.y);
    SessionNarrator::Say(world_, text);
    return true;
  }

  engine::SceneObject& Find(std::string_view path) const {
    UIC::UICore* core = narrator_.Screens();
    engine::SceneObject* at = core ? &core->Object() : nullptr;
    for (size_t start = 0; at && start <= path.size();) {
      const size_t end = std::min(path.find('/', start), path.size());
      engine::SceneObject* next = nullptr;
      for (engine::Transform* child : at->GetTransform().Children())
        if (child->Object().Name() == path.substr(start, end - start)) next = &child->Object();
      at = next;
      start = end + 1;
    }
    if (!at) throw std::runtime_error("the screens have no " + std::string(path));
    return *at;
  }

  void Race() {
    GameCore::BaseObjects::BaseObject* player = narrator_.Player();
    auto* identity = player ? player->Component<GameLogic::Components::PlayerIdentity>() : nullptr;
    if (!identity || !identity->CanMove().Value() || narrator_.PlayerPastFinish()) return;
    if (!racing_) {
      racing_ = true;
      char text[96];
      std::snprintf(text, sizeof text, "round on: every racer may move; the player taps every %.2f s", kFramesPerTap * kStep);
      SessionNarrator::Say(world_, text);
    }
    // A tap where no control is: the game's own tap listener takes it.
    if (frame_ % kFramesPerTap == 0) {
      world_.Input().QueuePointerPress({540.0f, 1500.0f});
      releaseAt_ = engine::Vec2{540.0f, 1500.0f};
    }
    ++frame_;
  }

  bool TimeLeft(const char* failure) {
    if (world_.Time().GameTime() - shownAt_ < kPatience) return true;
    std::printf("play: %s\n", failure);
    return false;
  }

  engine::World& world_;
  SessionNarrator& narrator_;
  std::string screen_;
  double shownAt_ = 0.0;
  bool pressed_ = false;
  bool racing_ = false;
  std::optional<engine::Vec2> releaseAt_;
  int frame_ = 0;
};

}  // namespace

int RunPlay(const engine::TypeRegistry& types, const platform::Environment& environment, const PlayOptions& options) {
  std::printf("The window front end is not built yet: this is a headless session of the game, told as text.\n");
  platform::DiskFileSystem files;
  {
    // The whole pack is checked first, so the game never starts on half-loaded content.
    engine::World check(engine::WorldOptions{&types});
    engine::ContentLibrary library(check, types, files, options.contentDir);
    if (PrintProblems(options.contentDir, library.ValidatePack())) return 1;
  }
  std::optional<sdk::FlagAtlas> atlas;
  try {
    atlas.emplace(sdk::FlagAtlas::Load(files, engine::JoinPath(options.contentDir, sdk::kFlagAtlasIndexPath)));
  } catch (const sdk::FlagAtlasError& e) {
    std::printf("play: %s\n", e.what());
    return 1;
  }
  const std::optional<platform::UserPaths> paths = ResolvePaths(environment);

  // Declared before the world: its objects reach them until it is gone.
  sdk::AdCallbacks ads;
  std::optional<sdk::Localization> localization;
  engine::World world(engine::WorldOptions{&types});
  platform::NullPlatform platform(world, kStep);
  auto errors = std::make_shared<ErrorCounter>();
  world.Log().AddSink(errors);
  world.Log().AddSink(std::make_shared<engine::StderrLogSink>(engine::LogLevel::Warning));
  // Each user file stands on its own: one that fails is reported, and the others still work.
  std::shared_ptr<sdk::JsonLinesEventSink> eventFile;
  if (paths) {
    world.Log().AddSink(std::make_shared<engine::FileLogSink>(
        files, paths->LogFile().string(), [](const std::string& text) { std::fprintf(stderr, "play: %s\n", text.c_str()); }));
    world.SetPreferences(std::make_unique<engine::JsonFilePreferenceStore>(files, paths->PreferencesFile().string(), world.Log()));
    eventFile = std::make_shared<sdk::JsonLinesEventSink>(files, paths->DataDir().string(),
                                                          [&world](const std::string& text) { world.Log().Warning(text); });
  }
  auto events = std::make_shared<EchoEventSink>(
      world, eventFile ? std::shared_ptr<sdk::AppEventSink>(eventFile) : std::make_shared<sdk::MemoryEventSink>());
  sdk::LocalAttributionSdk attribution(world.Log());
  sdk::LocalSocialSdk social(world, events);
  sdk::LocaleGeoLocation geo(world, environment);
  sdk::SimulatedAdMediation adMediation(world, ads);
  sdk::SystemWallClock clock;
  platform::NotifySend notifySend(environment);
  sdk::DesktopNotificationService notifications(
      world, files, paths ? paths->DataDir().string() : std::string(), clock, [&world, &notifySend](const sdk::LocalNotification& due) {
        const bool shown = notifySend.Show(due.title, due.text);
        SessionNarrator::Say(world, "notification due: \"" + due.title + "\"" + (shown ? ", shown with notify-send" : ""));
      });
  GameLogic::OutsideServices& outside = GameLogic::OutsideServices::Of(world);
  outside.social = &social;
  outside.attribution = &attribution;
  outside.ads = &ads;
  outside.adMediation = &adMediation;
  outside.notifications = &notifications;
  outside.clock = &clock;
  outside.geoLocation = &geo;
  outside.flags = &*atlas;

  auto content = std::make_unique<engine::ContentLibrary>(world, types, files, options.contentDir);
  engine::ContentLibrary& library = *content;
  world.SetContent(std::move(content));
  if (!library.LoadManifest()) {
    PrintProblems(options.contentDir, library.Problems());
    return 1;
  }
  const auto* languages = library.FindAsset<sdk::LanguageSource>(sdk::LanguageSource::kContentPath);
  if (!languages) {
    std::printf("play: the content has no %s.json\n", sdk::LanguageSource::kContentPath);
    return 1;
  }
  try {
    localization.emplace(*languages, world.Preferences(), world.Log(),
                         sdk::LanguageCodeFromLocale(sdk::LocaleInForce(environment).value_or("")));
  } catch (const std::invalid_argument& e) {
    std::printf("play: %s\n", e.what());
    return 1;
  }
  outside.localization = &*localization;
  SessionNarrator::Say(world, "language: " + localization->CurrentLanguage());
  world.Scenes().LoadScene(0);

  SessionNarrator narrator(world, library, platform.Audio(), adMediation);
  narrator.Attach();
  ScriptedHuman human(world, narrator);
  const int frames = static_cast<int>(std::ceil(options.seconds / kStep));
  bool reached = true;
  try {
    for (int frame = 0; frame < frames && reached; ++frame) {
      reached = human.Step();
      platform.Frame();
      narrator.Frame();
    }
  } catch (const std::runtime_error& e) {
    std::printf("play: %s\n", e.what());
    reached = false;
  }
  // The player leaves: the app goes to the background, which schedules the reminders, and its
  // window closes, so the services save the player's data.
  world.SendApplicationPause(true);
  for (const sdk::LocalNotification& reminder : notifications.Pending())
    SessionNarrator::Say(world, "notification scheduled: \"" + reminder.title + "\" for " + sdk::FireTimeText(reminder.fireTime) +
                                    " on " + reminder.channelId);
  world.SendApplicationQuit();

  if (PrintProblems(options.contentDir, library.Problems())) return 1;
  SessionNarrator::Say(world, "the player's level in the preference store: " +
                                  std::to_string(world.Preferences().GetInt(GameLogic::Services::PreferenceKeys::PlayerLevel,
                                                                       GameLogic::Services::PreferenceKeys::PlayerLevelDefault)) +
                                  (paths ? " (" + paths->PreferencesFile().string() + ")" : ""));
  if (!eventFile) {
    SessionNarrator::Say(world, std::to_string(events->Written()) + " analytics events kept in memory");
  } else {
    const engine::BestEffortFile& file = eventFile->File();
    std::string told = std::to_string(file.Written()) + " analytics events written to " + file.Path();
    if (file.Failed()) told += "; " + std::to_string(file.Held().size() + file.Dropped()) + " could not be written";
    SessionNarrator::Say(world, told);
  }
  if (errors->errors > 0) {
    std::printf("play: the game logged %d error(s)\n", errors->errors);
    return 1;
  }
  return reached ? 0 : 1;
}
