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
#include "game/audio/background_sound_controller.h"
#include "game/core/commands/command_list.h"
#include "game/core/controllers/controllers_core.h"
#include "game/core/variables/command_list_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/services/preference_keys.h"
#include "game/session/session_state_controller.h"
#include "platform/notify/notify_send.h"
#include "platform/null/null_platform.h"
#include "platform/storage/disk_file_system.h"
#include "sdk/notifications/desktop_notification_service.h"
#include "sdk/social/json_lines_event_sink.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// The scripted human taps a little slower than a hop lasts (0.35 s), as a steady player would.
constexpr int kFramesPerTap = 24;
// Game time the scripted human waits for the game scene and for the opponents of the lobby.
constexpr double kPatience = 10.0;
// The round screen's start countdown: three ticks of a second.
constexpr double kCountdown = 3.0;

// Counts the errors the game logs, so a run that went wrong does not pass for a good one.
class ErrorCounter final : public engine::LogSink {
 public:
  void Write(const engine::LogEntry& entry) override {
    if (entry.level == engine::LogLevel::Error) ++errors;
  }
  int errors = 0;
};

using GameLogic::Controllers::SessionStateController;

template <class C>
C* Controller(engine::World& world) {
  auto* core = GameCore::Controllers::ControllersCore::Instance(world);
  return core ? core->Controller<C>() : nullptr;
}

SessionStateController* Session(engine::World& world) { return Controller<SessionStateController>(world); }

SessionStateController& LiveSession(engine::World& world) {
  auto* session = Session(world);
  if (!session) throw std::runtime_error("the game scene lost its SessionStateController");
  return *session;
}

GameLogic::Controllers::BackgroundSoundController& Music(engine::World& world) {
  auto* music = Controller<GameLogic::Controllers::BackgroundSoundController>(world);
  if (!music) throw std::runtime_error("the game scene has no BackgroundSoundController");
  return *music;
}

int IntValue(engine::ContentLibrary& library, std::string_view path) {
  auto* variable = library.FindAsset<GameCore::Variables::IntVariable>(path);
  if (!variable) throw std::runtime_error("the content has no " + std::string(path));
  return variable->Value();
}

bool PrintProblems(const std::string& dir, const std::vector<engine::ContentError>& problems) {
  if (problems.empty()) return false;
  std::printf("play: the content in %s has problems:\n", dir.c_str());
  for (const engine::ContentError& problem : problems) std::printf("  %s\n", problem.Line().c_str());
  return true;
}

// The scripted human, with the round screen's part done by hand until that screen exists:
// presses start, counts down once the lobby is full, lets the racers go, then taps until the
// player is past the finish line.
class ScriptedHuman {
 public:
  ScriptedHuman(engine::World& world, engine::ContentLibrary& library, SessionNarrator& narrator)
      : world_(world), library_(library), narrator_(narrator) {}

  // One step before each frame; false when the session never came.
  bool Step() {
    switch (stage_) {
      case Stage::WaitingForGame: return AwaitGame();
      case Stage::InLobby: return AwaitOpponents();
      case Stage::CountingDown: CountDown(); return true;
      case Stage::Racing: Tap(); return true;
    }
    return true;
  }

 private:
  enum class Stage { WaitingForGame, InLobby, CountingDown, Racing };

  bool AwaitGame() {
    // A frame after the core appears its Start has prepared the session: then start is pressed.
    if (!Session(world_)) return TimeLeft("the game scene never started a session");
    if (!sawSession_) {
      sawSession_ = true;
      return true;
    }
    // What the main screen's start control runs.
    auto* nextState = library_.FindAsset<GameCore::Variables::CommandListVariable>("commands/next_state");
    if (!nextState || !nextState->Value()) throw std::runtime_error("the content has no commands/next_state list");
    nextState->Value()->Execute();
    const int racers = IntValue(library_, "variables/max_players");
    SessionNarrator::Say(world_, "session started: level " + std::to_string(IntValue(library_, "variables/current_level")) +
                                     ", round " + std::to_string(IntValue(library_, "variables/current_round") + 1) +
                                     " of " + std::to_string(racers - 1) + ", " + std::to_string(racers) + " racers");
    stage_ = Stage::InLobby;
    waitedSince_ = world_.Time().GameTime();
    return true;
  }

  bool AwaitOpponents() {
    if (narrator_.ListedRacers() < IntValue(library_, "variables/max_players"))
      return TimeLeft("the opponents never all arrived");
    // The round screen's countdown: the lobby music stops and the countdown's sound plays.
    Music(world_).StopSound();
    Music(world_).PlayCounter();
    SessionNarrator::Say(world_, "the lobby is full: countdown");
    stage_ = Stage::CountingDown;
    waitedSince_ = world_.Time().GameTime();
    return true;
  }

  void CountDown() {
    if (world_.Time().GameTime() - waitedSince_ < kCountdown) return;
    // What the round screen does once its countdown is over.
    Music(world_).PlayRace();
    LiveSession(world_).SetMovement(true);
    char text[80];
    std::snprintf(text, sizeof text, "round on: every racer may move; the player taps every %.2f s", kFramesPerTap * kStep);
    SessionNarrator::Say(world_, text);
    stage_ = Stage::Racing;
  }

  void Tap() {
    if (narrator_.PlayerPastFinish()) return;
    if (frame_ % kFramesPerTap == 0) world_.Input().QueuePointerPress({100.0f, 100.0f});
    if (frame_ % kFramesPerTap == 1) world_.Input().QueuePointerRelease({100.0f, 100.0f});
    ++frame_;
  }

  bool TimeLeft(const char* failure) {
    if (world_.Time().GameTime() - waitedSince_ < kPatience) return true;
    std::printf("play: %s\n", failure);
    return false;
  }

  engine::World& world_;
  engine::ContentLibrary& library_;
  SessionNarrator& narrator_;
  Stage stage_ = Stage::WaitingForGame;
  bool sawSession_ = false;
  double waitedSince_ = 0.0;
  int frame_ = 0;
};

}  // namespace

int RunPlay(const engine::TypeRegistry& types, const platform::Environment& environment, const PlayOptions& options) {
  std::printf("The window front end is not built yet: this is a headless session of the game, told as text.\n");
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
  ScriptedHuman human(world, library, narrator);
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
