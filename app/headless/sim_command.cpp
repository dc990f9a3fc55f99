/*
 * Parses the `sim` options and plays the requested sessions one after another, each in a game
 * built for it alone. RunSim calls PlayOne for each number; PlayOne starts the game, drives it
 * frame by frame with an autoplay player and returns the seed with a record. An empty failure text
 * marks a clean session; one that does not start, logs an error, runs too long or throws a
 * std::runtime_error carries its reason there, and the run goes on. Summarise then adds up the
 * clean sessions by round for both the closing table and the JSON, so the two rest on the same
 * sums.
 */
#include "app/headless/sim_command.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/autoplay/session_player.h"
#include "app/headless/headless_game.h"
#include "app/headless/scratch_home.h"
#include "app/headless/whole_number.h"
#include "app/startup/game_startup.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/json_file_preference_store.h"
#include "engine/time/time.h"
#include "game/services/preference_keys.h"
#include "sdk/social/app_event_sink.h"

namespace {

// Caps both the count of sessions and the highest session number. The bound on --seed is derived
// from it, so raising this lowers the largest seed accepted.
constexpr int kMaxSessions = 100000;
constexpr int kMaxLevel = 1000;
// Game time a session may take before it counts as hung: a whole session of five racers takes
// a few minutes at most.
constexpr double kSessionLimit = 1800.0;

// Keeps the seed beside the record, so a report can name it even when the game never started.
struct Session {
  uint64_t seed = 0;
  autoplay::SessionRecord record;
};

// Every analytics event goes to the session's player too.
class EventTap final : public sdk::AppEventSink {
 public:
  // Holds a reference to the caller's pointer, not a copy: the tap is made while the game starts,
  // before the session player exists, and picks the player up once PlayOne sets the pointer. Until
  // then events only go on to `next`.
  EventTap(std::shared_ptr<sdk::AppEventSink> next, autoplay::SessionPlayer*& player) : next_(std::move(next)), player_(player) {}
  void Write(const sdk::AppEvent& event) override {
    next_->Write(event);
    if (player_) player_->Saw(event);
  }

 private:
  std::shared_ptr<sdk::AppEventSink> next_;
  autoplay::SessionPlayer*& player_;
};

// The first error the game logs: a session that logged one did not end cleanly.
class FirstError final : public engine::LogSink {
 public:
  // Later errors are dropped, so the report names the one that came first. An error entry with an
  // empty text is passed over, because PlayOne reads an empty text as no error.
  void Write(const engine::LogEntry& entry) override {
    if (entry.level == engine::LogLevel::Error && text.empty()) text = entry.text;
  }
  std::string text;
};

// Writes the level into the preferences file under `home` through a store of its own. It has to
// run before the game starts, so that the file is there when the game comes to read its
// preferences.
void PresetLevel(engine::FileSystem& files, const std::filesystem::path& home, int level) {
  // Answers for the home variable alone and leaves every other name unset, so the paths depend on
  // `home` and not on the environment of the process.
  const platform::UserPaths paths = platform::UserPaths::Resolve([&home](std::string_view name) -> std::optional<std::string> {
    if (name == "HOPRACE_HOME") return home.string();
    return std::nullopt;
  });
  engine::Log log;
  engine::JsonFilePreferenceStore store(files, paths.PreferencesFile().string(), log);
  store.SetInt(GameLogic::Services::PreferenceKeys::PlayerLevel, level);
  store.Save();
}

Session PlayOne(const engine::TypeRegistry& types, const SimOptions& options, int number) {
  Session session;
  // For example, --seed 7 and session 11 give 7011. The game, the simulated ads and the policy all
  // take this one number, so a session does not depend on which others were played before it.
  session.seed = options.seed * 1000 + static_cast<uint64_t>(number);
  autoplay::SessionRecord& record = session.record;
  try {
    // Declared before the game, so it is destroyed after it: the directory's owner outlives
    // everything that uses the directory.
    ScratchHome home;
    HeadlessGame game(types, options.contentDir, home.Dir(), session.seed);
    // Level 0 writes nothing, which leaves the session at the level a fresh directory gives.
    if (options.level > 0) PresetLevel(game.Files(), home.Dir(), options.level);
    autoplay::SessionPlayer* player = nullptr;
    auto error = std::make_shared<FirstError>();
    std::string problem;
    startup::RunningGame* running = game.Start(
        [&](startup::StartupOptions& start) {
          start.logSinks.push_back(error);
          start.wrapEvents = [&player](engine::World&, std::shared_ptr<sdk::AppEventSink> next) {
            return std::shared_ptr<sdk::AppEventSink>(std::make_shared<EventTap>(std::move(next), player));
          };
        },
        problem);
    if (!running) {
      record.failure = "the game did not start: " + problem;
      return session;
    }
    // The ads belong to the running game, so they can be seeded only after Start, and are seeded
    // before the first frame of the loop below.
    running->AdMediation().Settings().seed = session.seed;
    const std::unique_ptr<autoplay::PlayerPolicy> policy = autoplay::MakePolicy(options.player, session.seed);
    autoplay::SessionPlayer playing(running->World(), running->Library(), *policy);
    player = &playing;
    // The player acts first and the frame then runs with its input. An error in the log ends the
    // loop at the next check, without waiting for the session to finish.
    while (!playing.Done() && error->text.empty()) {
      if (running->World().Time().GameTime() > kSessionLimit) {
        playing.Fail("the session did not end within " + std::to_string(static_cast<int>(kSessionLimit)) + " s");
        break;
      }
      playing.Step();
      game.Frame();
    }
    // Checked after the loop as well, so an error logged in the very frame that completed the
    // session still makes it unclean.
    if (!error->text.empty()) playing.Fail("the game logged an error: " + error->text);
    record = playing.Record();
    player = nullptr;
  } catch (const std::runtime_error& e) {
    // The record is copied from the player only after the loop, so here it holds its defaults
    // apart from this text. Exceptions of other kinds leave PlayOne and end the run.
    record.failure = e.what();
  }
  return session;
}

// Rounds without a time are left out of both the sum and the count: 40, 0 and 50 seconds give 45,
// not 30. With no timed round the mean is 0.
double MeanSeconds(const autoplay::SessionRecord& record) {
  double sum = 0.0;
  int n = 0;
  for (const autoplay::RoundRecord& round : record.rounds)
    if (round.seconds > 0.0) {
      sum += round.seconds;
      ++n;
    }
  return n ? sum / n : 0.0;
}

// A clean session reads like "session 11 (seed 1011): level 3, won in 3 rounds; knock-outs 4 2 1;
// mean round 41.50 s". For a lost one, the number of rounds recorded is also the round it was lost
// in.
std::string SessionLine(int number, const Session& session) {
  const autoplay::SessionRecord& record = session.record;
  char text[160];
  std::string line = "session " + std::to_string(number) + " (seed " + std::to_string(session.seed) + "): ";
  if (!record.failure.empty()) return line + "did not end cleanly: " + record.failure;
  line += "level " + std::to_string(record.level) + ", ";
  const int rounds = static_cast<int>(record.rounds.size());
  line += record.won ? "won in " + std::to_string(rounds) + " rounds" : "lost in round " + std::to_string(rounds);
  line += "; knock-outs";
  for (const autoplay::RoundRecord& round : record.rounds) line += " " + std::to_string(round.knockOuts);
  std::snprintf(text, sizeof text, "; mean round %.2f s", MeanSeconds(record));
  return line + text;
}

// Totals for one round position over the clean sessions. `timed` is counted apart from `reached`,
// because a round can be reached without having a time, and the mean time divides by `timed`.
struct RoundSummary {
  int reached = 0;
  int knockOuts = 0;
  int timed = 0;
  double seconds = 0.0;
};

// Entry i covers round i + 1. Two clean sessions of three and two rounds give `reached` values of
// 2, 2 and 1.
std::vector<RoundSummary> Summarise(const std::vector<Session>& sessions) {
  std::vector<RoundSummary> rounds;
  for (const Session& session : sessions) {
    if (!session.record.failure.empty()) continue;
    for (size_t i = 0; i < session.record.rounds.size(); ++i) {
      // The index climbs by one from 0, so this adds at most one entry, which is counted as
      // reached right away. Every entry returned therefore has `reached` of at least 1, and the
      // callers divide by it without a check.
      if (rounds.size() <= i) rounds.resize(i + 1);
      const autoplay::RoundRecord& round = session.record.rounds[i];
      ++rounds[i].reached;
      rounds[i].knockOuts += round.knockOuts;
      if (round.seconds > 0.0) {
        ++rounds[i].timed;
        rounds[i].seconds += round.seconds;
      }
    }
  }
  return rounds;
}

// Three decimals: enough for a designer, and the same text on every machine.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

// The ordered type keeps keys in the order they are set here, so moving a line changes the output
// text.
nlohmann::ordered_json Json(const SimOptions& options, const std::vector<Session>& sessions, int clean, int won) {
  nlohmann::ordered_json json;
  json["player"] = autoplay::PolicyText(options.player);
  json["level"] = options.level;
  json["seed"] = options.seed;
  json["first"] = options.first;
  json["sessions"] = nlohmann::ordered_json::array();
  for (size_t i = 0; i < sessions.size(); ++i) {
    const autoplay::SessionRecord& record = sessions[i].record;
    nlohmann::ordered_json one;
    // The session's own number, not its index: with --first 11 the first entry says 11.
    one["session"] = static_cast<size_t>(options.first) + i;
    one["seed"] = sessions[i].seed;
    one["clean"] = record.failure.empty();
    one["level"] = record.level;
    if (!record.failure.empty()) one["failure"] = record.failure;
    // Written for unclean sessions too, whereas the `won` total in the summary counts clean ones
    // only.
    one["won"] = record.won;
    one["rounds"] = nlohmann::ordered_json::array();
    for (const autoplay::RoundRecord& round : record.rounds)
      one["rounds"].push_back({{"knockOuts", round.knockOuts}, {"seconds", Rounded(round.seconds)}});
    json["sessions"].push_back(one);
  }
  nlohmann::ordered_json summary;
  summary["sessions"] = sessions.size();
  summary["clean"] = clean;
  summary["won"] = won;
  summary["rounds"] = nlohmann::ordered_json::array();
  const std::vector<RoundSummary> rounds = Summarise(sessions);
  for (size_t i = 0; i < rounds.size(); ++i)
    summary["rounds"].push_back({{"round", i + 1},
                                 {"reached", rounds[i].reached},
                                 {"knockOutsPerSession", Rounded(double(rounds[i].knockOuts) / rounds[i].reached)},
                                 {"meanSeconds", Rounded(rounds[i].timed ? rounds[i].seconds / rounds[i].timed : 0.0)}});
  json["summary"] = summary;
  return json;
}

}  // namespace

// Options come in pairs of name and value, in any order; a repeated option takes its last value.
// Every refusal goes through `fail`, which prints the reason with the usage.
std::optional<SimOptions> ParseSimArguments(int argc, char** argv) {
  SimOptions options;
  const auto fail = [](const std::string& why) {
    std::fprintf(stderr,
                 "sim: %s\nusage: sim [--sessions N] [--first K] [--level L] [--seed S] [--player perfect|random|idle|skill:P] "
                 "[--content DIR] [--json FILE]\n",
                 why.c_str());
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A last argument without a partner is refused before its name is looked at, so even an
    // unknown name starting with "--" is reported as lacking a value.
    if (i + 1 >= argc) return fail(arg.starts_with("--") ? "no value after " + std::string(arg) : "unknown argument '" + std::string(arg) + "'");
    // The next argument is taken as the value whatever it looks like: in "--json --seed 5" the
    // file is named "--seed", and 5 is then refused as unknown.
    const std::string value = argv[++i];
    if (arg == "--sessions") {
      const auto n = WholeNumber(value, 1, kMaxSessions);
      if (!n) return fail("--sessions takes a whole number from 1 to " + std::to_string(kMaxSessions) + ", not '" + value + "'");
      options.sessions = static_cast<int>(*n);
    } else if (arg == "--first") {
      const auto n = WholeNumber(value, 1, kMaxSessions);
      if (!n) return fail("--first takes a whole number from 1 to " + std::to_string(kMaxSessions) + ", not '" + value + "'");
      options.first = static_cast<int>(*n);
    } else if (arg == "--level") {
      const auto n = WholeNumber(value, 0, kMaxLevel);
      if (!n) return fail("--level takes a whole number from 0 to " + std::to_string(kMaxLevel) + ", not '" + value + "'");
      options.level = static_cast<int>(*n);
    } else if (arg == "--seed") {
      // Keeps seed * 1000 + number within 64 bits: the product stays at least 1000 * kMaxSessions
      // below the maximum, and the number adds at most kMaxSessions.
      const auto n = WholeNumber(value, 0, UINT64_MAX / 1000 - kMaxSessions);
      if (!n) return fail("--seed takes a whole number, not '" + value + "'");
      options.seed = *n;
    } else if (arg == "--player") {
      try {
        options.player = autoplay::ParsePolicy(value);
      } catch (const std::invalid_argument& e) {
        return fail(std::string("--player: ") + e.what());
      }
    } else if (arg == "--content") {
      options.contentDir = value;
    } else if (arg == "--json") {
      options.json = value;
    } else {
      return fail("unknown argument '" + std::string(arg) + "'");
    }
  }
  // Checks the last session number, first + sessions - 1, against the cap. With --first 100000,
  // one session passes (99999 > 99999 is false) and two are refused (99999 > 99998).
  if (options.first - 1 > kMaxSessions - options.sessions)
    return fail("sessions " + std::to_string(options.first) + " to " +
                std::to_string(static_cast<long long>(options.first) + options.sessions - 1) + " go past session " +
                std::to_string(kMaxSessions));
  return options;
}

// Each session is reported as soon as it ends, while the table and the JSON wait for all of them.
// A failed session does not stop the ones after it.
int RunSim(const engine::TypeRegistry& types, const SimOptions& options, std::FILE* out) {
  std::vector<Session> sessions;
  int clean = 0;
  int won = 0;
  for (int number = options.first; number < options.first + options.sessions; ++number) {
    sessions.push_back(PlayOne(types, options, number));
    const autoplay::SessionRecord& record = sessions.back().record;
    if (record.failure.empty()) ++clean;
    // A win counts only in a clean session, so `won` never exceeds `clean`.
    if (record.failure.empty() && record.won) ++won;
    std::fprintf(out, "%s\n", SessionLine(number, sessions.back()).c_str());
    std::fflush(out);
  }
  const std::string from = options.first > 1 ? " from session " + std::to_string(options.first) : "";
  // The percentage is taken over all sessions, unclean ones included: 4 wins in 10 sessions of
  // which 8 were clean print 40.0%.
  std::fprintf(out, "\n%d sessions%s, player %s, level %d, seed %llu: %d ended cleanly, %d won (%.1f%%)\n", options.sessions,
               from.c_str(), autoplay::PolicyText(options.player).c_str(), options.level, static_cast<unsigned long long>(options.seed),
               clean, won, 100.0 * won / options.sessions);
  std::fprintf(out, "round  reached  knock-outs per session  mean round time\n");
  const std::vector<RoundSummary> rounds = Summarise(sessions);
  for (size_t i = 0; i < rounds.size(); ++i)
    std::fprintf(out, "%5zu  %7d  %22.2f  %13.2f s\n", i + 1, rounds[i].reached,
                 static_cast<double>(rounds[i].knockOuts) / rounds[i].reached,
                 rounds[i].timed ? rounds[i].seconds / rounds[i].timed : 0.0);
  if (options.json) {
    platform::DiskFileSystem files;
    const std::string text = Json(options, sessions, clean, won).dump(2) + "\n";
    // By now the table is already out, so a failed write costs only the JSON, but the status is 1
    // even when every session was clean.
    if (const auto failure = files.WriteAtomically(*options.json, text)) {
      std::fprintf(stderr, "sim: the JSON could not be written to %s: %s\n", options.json->c_str(), failure->c_str());
      return 1;
    }
  }
  return clean == options.sessions ? 0 : 1;
}
