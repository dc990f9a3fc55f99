/*
 * Plays one session from start-up to quit and turns what happened into an exit status. The start
 * options carry hooks that count logged errors, wrap the analytics sink and present due
 * notifications; StartGame then builds the game with them. In the loop the scripted human queues
 * input, the null platform runs a frame on it, and the narrator tells what changed. Afterwards the
 * app is paused and quit as if the player left, and only then are the saved level, the analytics
 * events and the error count reported.
 */
#include "app/headless/play_command.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/headless/echo_event_sink.h"
#include "app/headless/scripted_human.h"
#include "app/headless/session_narrator.h"
#include "app/startup/game_startup.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "game/services/preference_keys.h"
#include "platform/notify/notify_send.h"
#include "platform/null/null_platform.h"
#include "platform/storage/disk_file_system.h"
#include "sdk/notifications/desktop_notification_service.h"
#include "sdk/social/json_lines_event_sink.h"

namespace {

// The frame count and the platform's clock both use this step, so they must share it for
// `--seconds` to mean game time.
constexpr float kStep = 1.0f / 60.0f;

// Counts the errors the game logs, so a run that went wrong does not pass for a good one.
class ErrorCounter final : public engine::LogSink {
 public:
  // Entries of other levels pass uncounted, so a warning does not change the exit status.
  void Write(const engine::LogEntry& entry) override {
    if (entry.level == engine::LogLevel::Error) ++errors;
  }
  int errors = 0;
};

// Tells the caller whether there was anything to print, so the answer can decide the exit status
// directly.
bool PrintProblems(const std::string& dir, const std::vector<engine::ContentError>& problems) {
  if (problems.empty()) return false;
  std::printf("play: the content in %s has problems:\n", dir.c_str());
  for (const engine::ContentError& problem : problems) std::printf("  %s\n", problem.Line().c_str());
  return true;
}

}  // namespace

int RunPlay(const engine::TypeRegistry& types, const platform::Environment& environment, const PlayOptions& options) {
  std::printf("A headless session of the game, told as text.\n");
  // Shared with the game's list of log sinks, and kept here so the count can still be read after
  // the session.
  auto errors = std::make_shared<ErrorCounter>();
  std::shared_ptr<EchoEventSink> events;
  platform::NotifySend notifySend(environment);
  platform::DiskFileSystem files;
  startup::StartupOptions start;
  start.files = &files;
  start.contentDir = options.contentDir;
  start.seed = options.seed;
  start.environment = environment;
  start.logSinks = {errors};
  // The hooks hold `events` and `notifySend` by reference. Both are declared before `started`, and
  // locals are destroyed in reverse order, so they outlive the game that calls them.
  start.wrapEvents = [&events](engine::World& world, std::shared_ptr<sdk::AppEventSink> next) {
    events = std::make_shared<EchoEventSink>(world, std::move(next));
    return events;
  };
  // The notification is told in either case; the result of Show only decides whether the ending
  // about notify-send is added.
  start.presentNotification = [&notifySend](engine::World& world, const sdk::LocalNotification& due) {
    const bool shown = notifySend.Show(due.title, due.text);
    SessionNarrator::Say(world, "notification due: \"" + due.title + "\"" + (shown ? ", shown with notify-send" : ""));
  };
  start.note = [](const std::string& text) { std::fprintf(stderr, "play: %s\n", text.c_str()); };
  startup::StartupResult started = startup::StartGame(types, start);
  // A failed start brings either one error text or a list of content problems, and the text goes
  // first when there is one.
  if (!started.game) {
    if (!started.error.empty()) std::printf("play: %s\n", started.error.c_str());
    else PrintProblems(options.contentDir, started.problems);
    return 1;
  }
  // This and the references below point into `started`, which has to stay alive until the function
  // returns.
  startup::RunningGame& game = *started.game;
  engine::World& world = game.World();
  engine::ContentLibrary& library = game.Library();
  const std::optional<platform::UserPaths>& paths = game.Paths();
  sdk::DesktopNotificationService& notifications = game.Notifications();
  platform::NullPlatform platform(world, kStep);
  SessionNarrator::Say(world, "language: " + game.Localization().CurrentLanguage());

  SessionNarrator narrator(world, library, platform.Audio(), game.AdMediation());
  narrator.Attach();
  ScriptedHuman human(world, library, narrator, options.nickname, options.player, options.seed);
  // Rounded up so that a part of a step still gets its frame: 900 s gives 54000 frames, and 0.01 s
  // gives 1.
  const int frames = static_cast<int>(std::ceil(options.seconds / kStep));
  bool reached = true;
  try {
    for (int frame = 0; frame < frames && reached && !narrator.SessionOver(); ++frame) {
      // Input has to be queued before the frame that reads it, and the narrator comes last to see
      // that frame's result. When Step gives up, the frame still runs and is told before the loop
      // ends.
      reached = human.Step();
      platform.Frame();
      narrator.Frame();
    }
  } catch (const std::runtime_error& e) {
    // Find and Press throw when a screen lacks a control. The loop ends, but the pause and quit
    // below still run, and the status becomes 1.
    std::printf("play: %s\n", e.what());
    reached = false;
  }
  // Only the frame limit leads here. Running out of time is told but is no failure, because
  // `reached` stays true.
  if (reached && !narrator.SessionOver()) {
    char text[96];
    std::snprintf(text, sizeof text, "time is up after %.0f s of game time, before the session ended", options.seconds);
    SessionNarrator::Say(world, text);
  }
  // The player leaves: the app goes to the background, which schedules the reminders, and its
  // window closes, so the services save the player's data.
  world.SendApplicationPause(true);
  for (const sdk::LocalNotification& reminder : notifications.Pending())
    SessionNarrator::Say(world, "notification scheduled: \"" + reminder.title + "\" for " + sdk::FireTimeText(reminder.fireTime) +
                                    " on " + reminder.channelId);
  world.SendApplicationQuit();

  // Start-up had its own check; this one covers what the library lists once the session has been
  // played.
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
    // Events still held and events dropped both count as lost: 2 held and 3 dropped are told as 5.
    if (file.Failed()) told += "; " + std::to_string(file.Held().size() + file.Dropped()) + " could not be written";
    SessionNarrator::Say(world, told);
  }
  // A session that reached its end still fails when the game logged an error on the way.
  if (errors->errors > 0) {
    std::printf("play: the game logged %d error(s)\n", errors->errors);
    return 1;
  }
  return reached ? 0 : 1;
}
