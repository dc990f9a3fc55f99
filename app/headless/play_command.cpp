#include "app/headless/play_command.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/headless/echo_event_sink.h"
#include "app/headless/session_narrator.h"
#include "app/startup/game_startup.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "game/core/commands/command_list.h"
#include "game/core/variables/command_list_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/services/preference_keys.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/jumping/player_identity.h"
#include "game/ui_core/ui_core.h"
#include "game/ui_core/ui_screen.h"
#include "platform/notify/notify_send.h"
#include "platform/null/null_platform.h"
#include "platform/storage/disk_file_system.h"
#include "sdk/notifications/desktop_notification_service.h"
#include "sdk/social/json_lines_event_sink.h"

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
  std::printf("A headless session of the game, told as text.\n");
  auto errors = std::make_shared<ErrorCounter>();
  std::shared_ptr<EchoEventSink> events;
  platform::NotifySend notifySend(environment);
  platform::DiskFileSystem files;
  startup::StartupOptions start;
  start.files = &files;
  start.contentDir = options.contentDir;
  start.environment = environment;
  start.logSinks = {errors};
  start.wrapEvents = [&events](engine::World& world, std::shared_ptr<sdk::AppEventSink> next) {
    events = std::make_shared<EchoEventSink>(world, std::move(next));
    return events;
  };
  start.presentNotification = [&notifySend](engine::World& world, const sdk::LocalNotification& due) {
    const bool shown = notifySend.Show(due.title, due.text);
    SessionNarrator::Say(world, "notification due: \"" + due.title + "\"" + (shown ? ", shown with notify-send" : ""));
  };
  start.note = [](const std::string& text) { std::fprintf(stderr, "play: %s\n", text.c_str()); };
  startup::StartupResult started = startup::StartGame(types, start);
  if (!started.game) {
    if (!started.error.empty()) std::printf("play: %s\n", started.error.c_str());
    else PrintProblems(options.contentDir, started.problems);
    return 1;
  }
  startup::RunningGame& game = *started.game;
  engine::World& world = game.World();
  engine::ContentLibrary& library = game.Library();
  const std::optional<platform::UserPaths>& paths = game.Paths();
  sdk::DesktopNotificationService& notifications = game.Notifications();
  platform::NullPlatform platform(world, kStep);
  SessionNarrator::Say(world, "language: " + game.Localization().CurrentLanguage());

  SessionNarrator narrator(world, library, platform.Audio(), game.AdMediation());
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
  sdk::JsonLinesEventSink* eventFile = game.EventFile();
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
