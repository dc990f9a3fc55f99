/*
 * Plays a script against a game, one frame's share for each call of Step, which runs steps until
 * one has to wait, fails or has queued input. The first call starts the game through the host. Run
 * handles the steps that need no running game and passes the others to RunWithGame; Fail tells the
 * reason and ends the run for good. The cursors into the recorder's events and log lines only move
 * forward, also across restarts, so a step matches what came after the previous match. The ad
 * choices outlive a restart too and are applied to each new game.
 */
#include "app/scenario/scenario_runner.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "app/autoplay/game_ui.h"
#include "app/autoplay/player_policy.h"
#include "app/autoplay/race_player.h"
#include "app/scenario/scenario_host.h"
#include "app/startup/game_startup.h"
#include "engine/audio/audio_mixer.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/prefs/json_file_preference_store.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/time.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_element.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "game/core/variables/bool_variable.h"
#include "game/core/variables/float_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/core/variables/string_variable.h"
#include "sdk/ads/simulated_ad_mediation.h"

namespace scenario {
namespace {

// A wait of game time that has not ended this much real time after it should have: game time
// stands still (the app left in the background, say) and the script would never go on.
constexpr double kStandstillGrace = 600.0;

// Six significant digits without trailing zeros, so 600.0 reads 600. This is for messages;
// comparisons use the values themselves.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string ValueText(const sdk::AppEventValue& value) {
  if (const int* whole = std::get_if<int>(&value)) return std::to_string(*whole);
  if (const float* number = std::get_if<float>(&value)) return Number(*number);
  return "\"" + std::get<std::string>(value) + "\"";
}

std::string ValueText(const ExpectedValue& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const int* whole = std::get_if<int>(&value)) return std::to_string(*whole);
  if (const double* number = std::get_if<double>(&value)) return Number(*number);
  return "\"" + std::get<std::string>(value) + "\"";
}

// Expected parameters must all be there with equal values; others may be there too. An
// expected whole number matches a float parameter of that value.
bool ParametersMatch(const sdk::AppEventParameters& expected, const sdk::AppEventParameters& seen) {
  for (const auto& [key, value] : expected) {
    const auto found = seen.find(key);
    if (found == seen.end()) return false;
    const sdk::AppEventValue& got = found->second;
    if (const float* number = std::get_if<float>(&got)) {
      // A string expected where a float was seen becomes NaN. Each comparison with NaN is false,
      // so the negated test below rejects it.
      const double want = std::holds_alternative<int>(value)   ? std::get<int>(value)
                          : std::holds_alternative<float>(value) ? std::get<float>(value)
                                                                 : std::nan("");
      // The tolerance grows with the expected value but not below 0.0001: an expected 2 accepts a
      // difference of 0.0002, an expected 0.5 one of 0.0001.
      if (!(std::fabs(*number - want) <= 1e-4 * std::max(1.0, std::fabs(want)))) return false;
    } else if (got != value) {
      // Here the types must agree as well, so an expected float does not match a whole number the
      // game sent, although the reverse can match.
      return false;
    }
  }
  return true;
}

std::string Described(const ScenarioStep& step) {
  std::string text = "\"" + step.name + "\"";
  if (step.parameters && !step.parameters->empty()) {
    std::string list;
    for (const auto& [key, value] : *step.parameters) list += (list.empty() ? "" : ", ") + key + ": " + ValueText(value);
    text += " with " + list;
  }
  return text;
}

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioScript script, ScenarioHost& host, uint64_t seed, ScenarioRecorder::Output output)
    : script_(std::move(script)), host_(host), seed_(seed), recorder_(std::move(output)) {}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::Step() {
  if (finished_) return;
  if (!everStarted_) {
    // The automatic start happens once. After a quit or a kill the game stays down until a Start
    // step brings it back.
    everStarted_ = true;
    if (StartGame() == Outcome::Failed) return;
  }
  if (game_) {
    // Comes before the steps, so a scene loaded in the last frame is told ahead of the lines the
    // steps cause.
    recorder_.Frame();
    engine::World& world = game_->World();
    // A click's release gets its frame before the next step, which may need what it did.
    if (releaseAt_) {
      world.Input().QueuePointerRelease(*releaseAt_);
      releaseAt_.reset();
      return;
    }
    // A player who will not watch a rewarded video to its end closes it at once.
    if (ads_.reward == false)
      if (const sdk::AdOverlay* overlay = game_->AdMediation().Overlay();
          overlay && overlay->format == sdk::AdFormat::RewardedVideo)
        game_->AdMediation().PressClose();
  }
  while (next_ < script_.steps.size()) {
    const ScenarioStep& step = script_.steps[next_];
    if (!stepStarted_) {
      // The clocks are read only when the step is first tried, so a step that waits over many
      // frames measures from its beginning. Wait counts game time, while time limits count real
      // time.
      stepStarted_ = true;
      stepStartedAt_ = game_ ? game_->World().Time().GameTime() : 0.0;
      stepStartedReal_ = game_ ? game_->World().Time().RealTime() : 0.0;
    }
    const Outcome outcome = Run(step);
    // next_ and stepStarted_ stay as they are, so the next call tries the same step again with its
    // original start times.
    if (outcome == Outcome::Waiting) return;
    if (outcome == Outcome::Failed) return;
    ++next_;
    stepStarted_ = false;
    // Each press, release or typing gets a frame of its own, as a player's would.
    if (step.kind == StepKind::Tap || step.kind == StepKind::Click || step.kind == StepKind::Type) return;
  }
  // A script that ends in a click gets here two calls later: the next call only queues the
  // release, and the one after finds no step left. A script without steps passes as soon as the
  // game has started.
  recorder_.TellPassed(script_.steps.size());
  finished_ = true;
}

ScenarioRunner::Outcome ScenarioRunner::Fail(const std::string& reason) {
  // A failed first start is told with the first step's place, because next_ is still 0. The
  // script's file stands in only when no step is left.
  const std::string place = next_ < script_.steps.size() ? script_.steps[next_].place : script_.file;
  recorder_.TellFailed(place, reason);
  finished_ = true;
  failed_ = true;
  return Outcome::Failed;
}

ScenarioRunner::Outcome ScenarioRunner::StartGame() {
  const std::string locale = script_.locale;
  // The environment function below takes its own copy of the locale, because the options may keep
  // it after StartGame has returned and the local variable is gone.
  const auto prepare = [this, &locale](startup::StartupOptions& options) {
    options.seed = seed_;
    // The script's locale, not the machine's: the language and the player's country read the
    // same on every machine.
    options.environment = [base = options.environment, locale](std::string_view name) -> std::optional<std::string> {
      if (name == "LC_ALL") return locale;
      // Reported as unset, so the machine's own values cannot compete with the script's locale.
      // Names not listed here still reach the earlier environment function, if there is one.
      if (name == "LC_MESSAGES" || name == "LANG" || name == "LANGUAGE") return std::nullopt;
      return base ? base(name) : std::nullopt;
    };
    recorder_.Prepare(options);
  };
  std::string error;
  game_ = host_.Start(prepare, error);
  if (!game_) return Fail("the game did not start: " + error);
  engine::World& world = game_->World();
  recorder_.Follow(&world);
  ui_ = std::make_unique<autoplay::GameUi>(world);
  const auto& paths = game_->Paths();
  // Kept apart from the game because ExpectPreference can read the file after a quit or a kill. It
  // stays empty when the game has no paths.
  preferencesFile_ = paths ? std::optional<std::string>(paths->PreferencesFile().string()) : std::nullopt;
  game_->AdMediation().Settings().seed = seed_;
  ApplyAds();
  return Outcome::Done;
}

void ScenarioRunner::EndGame() {
  // The racer was built on the policy and the world, so it goes first. All that refers to the
  // world has to go before the host stops the game.
  racer_.reset();
  policy_.reset();
  ui_.reset();
  // The recorder takes its last time reading from the world and removes its screen listener here,
  // which needs the game still alive.
  recorder_.Follow(nullptr);
  releaseAt_.reset();
  game_ = nullptr;
  host_.Stop();
}

// Writes only the choices the script has made; an unset one leaves the simulation's own setting
// alone. The reward choice is not written here, as Step acts on it when a rewarded video is on
// screen.
void ScenarioRunner::ApplyAds() {
  if (!game_) return;
  sdk::SimulatedAdSettings& settings = game_->AdMediation().Settings();
  if (ads_.fill) settings.fillRate = *ads_.fill;
  if (ads_.closedFirst)
    settings.rewardOrder = *ads_.closedFirst ? sdk::RewardOrder::ClosedThenRewarded : sdk::RewardOrder::RewardedThenClosed;
}

// Real time also runs while game time is stopped, so a paused game cannot hold a wait open. With a
// start at 12 s and a limit of 5 s this is false at 17 s and true at 17.1 s. Callers look for
// success first, so a result that arrives in the last frame still counts.
bool ScenarioRunner::TimedOut(const ScenarioStep& step) const {
  return game_ && game_->World().Time().RealTime() - stepStartedReal_ > step.seconds;
}

// Searches from the cursor and moves it just past the match, giving up the events in between. With
// events A, B, C and the cursor at 0, expecting B moves it to 2, and a later step for A finds
// nothing. A failed search leaves the cursor alone, so a waiting step can look again. Without
// parameters in the step the name alone decides.
bool ScenarioRunner::MatchEvent(const ScenarioStep& step) {
  const std::vector<SeenEvent>& events = recorder_.Events();
  for (size_t i = eventCursor_; i < events.size(); ++i)
    if (events[i].event.name == step.name && (!step.parameters || ParametersMatch(*step.parameters, events[i].event.parameters))) {
      eventCursor_ = i + 1;
      return true;
    }
  return false;
}

// A line matches when it contains the text anywhere, with the same case. The cursor is separate
// from the one for events, so the order between a log step and an event step is not checked.
bool ScenarioRunner::MatchLog(const ScenarioStep& step) {
  const std::vector<std::string>& lines = recorder_.LogLines();
  for (size_t i = logCursor_; i < lines.size(); ++i)
    if (lines[i].find(step.name) != std::string::npos) {
      logCursor_ = i + 1;
      return true;
    }
  return false;
}

ScenarioRunner::Outcome ScenarioRunner::Run(const ScenarioStep& step) {
  if (step.kind == StepKind::Start) {
    if (game_) return Fail("the game is running: quit or kill it before starting it again");
    return StartGame();
  }
  // Needs no running game, so a script can check what was saved after a quit or a kill.
  if (step.kind == StepKind::ExpectPreference) return ExpectPreference(step);
  if (!game_) return Fail("the game is not running (it was quit or killed): start it again first");
  try {
    return RunWithGame(step, *game_);
  } catch (const std::runtime_error& e) {
    // A runtime_error thrown while the step runs becomes an ordinary failure told with the step's
    // place. Exceptions of other kinds pass on to the caller of Step.
    return Fail(e.what());
  }
}

ScenarioRunner::Outcome ScenarioRunner::RunWithGame(const ScenarioStep& step, startup::RunningGame& game) {
  engine::World& world = game.World();
  autoplay::GameUi& ui = *ui_;
  const double gameTime = world.Time().GameTime();
  switch (step.kind) {
    case StepKind::Tap: {
      const engine::Vec2 at = step.at ? *step.at : ui.FreePoint();
      // Press and release are queued together here, whereas a click holds its release back for the
      // next call.
      world.Input().QueuePointerPress(at);
      world.Input().QueuePointerRelease(at);
      return Outcome::Done;
    }
    case StepKind::Click: {
      engine::SceneObject* control = ui.Find(step.name);
      if (!control) return Fail("no object at " + step.name);
      std::string problem;
      const engine::Vec2 at = ui.PressPoint(*control, problem);
      if (!problem.empty()) return Fail("cannot click " + step.name + ": " + problem);
      world.Input().QueuePointerPress(at);
      // The release uses the point that was pressed, even if the control moves in between.
      releaseAt_ = at;
      return Outcome::Done;
    }
    case StepKind::Type: {
      const engine::InputField* field = engine::UISystem::Of(world).FocusedField();
      if (!field) return Fail("no input field has the focus: click one first");
      // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so each character
      // gets one backspace: "é" is the bytes C3 A9, and only C3 counts. The new text is queued
      // after the backspaces and so goes into the emptied field.
      if (step.replace) {
        // One backspace a character (the caret is at the end once the field is clicked).
        for (const unsigned char byte : field->Text())
          if ((byte & 0xC0) != 0x80) world.Input().QueueBackspace();
      }
      world.Input().QueueText(step.text);
      return Outcome::Done;
    }
    case StepKind::Wait:
      // The small allowance absorbs rounding in the game clock: a wait of 3 s measured as
      // 2.9999999999 s ends in this frame and not one later.
      if (gameTime - stepStartedAt_ >= step.seconds - 1e-9) return Outcome::Done;
      // A wait of 5 s fails once more than 605 s of real time have gone by without 5 s of game
      // time.
      if (world.Time().RealTime() - stepStartedReal_ > step.seconds + kStandstillGrace)
        return Fail("game time stood still for " + Number(kStandstillGrace) + " s of real time (time scale " +
                    Number(world.Time().TimeScale()) + ")");
      return Outcome::Waiting;
    case StepKind::WaitScreen: {
      const std::string top = ui.CurrentScreen();
      if (top == step.name) return Outcome::Done;
      if (TimedOut(step))
        return Fail("the screen \"" + step.name + "\" was not shown within " + Number(step.seconds) + " s; on top: \"" + top + "\"");
      return Outcome::Waiting;
    }
    case StepKind::WaitEvent:
      // An event that came after the last match but before this step began counts too, so the step
      // can be done at once.
      if (MatchEvent(step)) return Outcome::Done;
      if (TimedOut(step)) return Fail("no analytics event " + Described(step) + " within " + Number(step.seconds) + " s");
      return Outcome::Waiting;
    case StepKind::WaitLog:
      if (MatchLog(step)) return Outcome::Done;
      if (TimedOut(step)) return Fail("no log line with \"" + step.name + "\" within " + Number(step.seconds) + " s");
      return Outcome::Waiting;
    case StepKind::Play: {
      // The goal is looked at before the player acts, so no player is made when the screen is
      // already on top, and none moves after it is reached.
      if (ui.CurrentScreen() == step.screen) {
        // Dropping both makes the next Play step build a new player with its own policy.
        racer_.reset();
        policy_.reset();
        return Outcome::Done;
      }
      if (TimedOut(step))
        return Fail("the player \"" + step.name + "\" did not reach the screen \"" + step.screen + "\" within " +
                    Number(step.seconds) + " s; on top: \"" + ui.CurrentScreen() + "\"");
      if (!racer_) {
        // The count is raised before it is added: with seed 7, going from 0 to 1 gives the policy
        // 8, and the next Play step gives 9. Later players differ from the first, yet the same
        // script and seed give the same policy seeds again.
        policy_ = autoplay::MakePolicy(autoplay::ParsePolicy(step.name), seed_ + static_cast<uint64_t>(++plays_));
        racer_ = std::make_unique<autoplay::RacePlayer>(world, game.Library(), *policy_);
      }
      // One call a frame. The step stays Waiting while the racer plays, and the check above ends
      // it.
      racer_->Step(ui);
      return Outcome::Waiting;
    }
    case StepKind::Pause:
    case StepKind::Resume:
      world.SendApplicationPause(step.kind == StepKind::Pause);
      return Outcome::Done;
    case StepKind::FocusLost:
    case StepKind::FocusGained:
      world.SendApplicationFocus(step.kind == StepKind::FocusGained);
      return Outcome::Done;
    case StepKind::Quit:
      // The game hears of the quit while it is still whole. Kill leaves this out, so whatever the
      // game does on quitting does not happen.
      world.SendApplicationQuit();
      // The host ends the game in here, so neither world nor game may be used after it.
      EndGame();
      return Outcome::Done;
    case StepKind::Kill:
      EndGame();
      return Outcome::Done;
    case StepKind::Ads:
      // Choices add up over the script: a step that sets only the reward keeps the fill rate
      // chosen earlier.
      if (step.ads.fill) ads_.fill = step.ads.fill;
      if (step.ads.reward) ads_.reward = step.ads.reward;
      if (step.ads.closedFirst) ads_.closedFirst = step.ads.closedFirst;
      ApplyAds();
      return Outcome::Done;
    case StepKind::ExpectEvent:
      // Uses the same cursor as WaitEvent but does not wait, so the event must already have been
      // seen when this step runs.
      if (MatchEvent(step)) return Outcome::Done;
      return Fail("no analytics event " + Described(step) + " since the last one expected");
    case StepKind::ExpectScreen: {
      const std::string top = ui.CurrentScreen();
      if (top == step.name) return Outcome::Done;
      return Fail("the screen on top is \"" + top + "\", not \"" + step.name + "\"");
    }
    case StepKind::ExpectVariable:
      return ExpectVariable(step, game);
    case StepKind::ExpectTimeScale: {
      // The step must hold its value as a double, even for a whole number, because get throws when
      // the variant holds another type.
      const double want = std::get<double>(step.value);
      if (std::fabs(world.Time().TimeScale() - want) <= 1e-6) return Outcome::Done;
      return Fail("the time scale is " + Number(world.Time().TimeScale()) + ", not " + Number(want));
    }
    case StepKind::ExpectMixer: {
      auto* mixer = game.Library().FindAsset<engine::AudioMixer>(step.name);
      if (!mixer) return Fail("no mixer at " + step.name);
      float decibels = 0.0f;
      if (!mixer->GetFloat(step.parameter, decibels)) return Fail("the mixer " + step.name + " has no parameter \"" + step.parameter + "\"");
      const double want = std::get<double>(step.value);
      // A hundredth of a decibel either way is accepted, so -80.005 passes for -80.
      if (std::fabs(decibels - want) <= 0.01) return Outcome::Done;
      return Fail("the mixer's " + step.parameter + " is " + Number(decibels) + " dB, not " + Number(want));
    }
    case StepKind::ExpectText: {
      engine::SceneObject* under = ui.Find(step.name);
      if (!under) return Fail("no object at " + step.name);
      std::vector<engine::TextElement*> texts;
      under->GetComponentsInChildren(texts);
      std::vector<engine::TextLabel*> labels;
      under->GetComponentsInChildren(labels);
      std::string shown;
      // One text equal to the wanted one in full is enough, in either kind of component. The
      // others are collected, quoted and separated by commas, for the failure message.
      for (const engine::TextElement* text : texts) {
        if (text->Text() == step.text) return Outcome::Done;
        shown += (shown.empty() ? "\"" : ", \"") + text->Text() + "\"";
      }
      for (const engine::TextLabel* label : labels) {
        if (label->Text() == step.text) return Outcome::Done;
        shown += (shown.empty() ? "\"" : ", \"") + label->Text() + "\"";
      }
      return Fail("no shown text under " + step.name + " reads \"" + step.text + "\"; shown: " +
                  (shown.empty() ? std::string("none") : shown));
    }
    // Run deals with these two itself and does not pass them on; if they came here, the step would
    // fail below.
    case StepKind::Start:
    case StepKind::ExpectPreference:
      break;
  }
  return Fail("this step cannot run here");
}

ScenarioRunner::Outcome ScenarioRunner::ExpectVariable(const ScenarioStep& step, startup::RunningGame& game) {
  engine::ContentLibrary& library = game.Library();
  std::string seen;
  bool found = false;
  bool equal = false;
  // The type of the expected value decides which kinds of variable are looked up, so a variable of
  // another kind at the same path counts as not found.
  std::visit(
      [&](const auto& want) {
        using T = std::decay_t<decltype(want)>;
        if constexpr (std::is_same_v<T, bool>) {
          if (auto* variable = library.FindAsset<GameCore::Variables::BoolVariable>(step.name)) {
            found = true;
            equal = variable->Value() == want;
            seen = variable->Value() ? "true" : "false";
          }
        } else if constexpr (std::is_same_v<T, std::string>) {
          if (auto* variable = library.FindAsset<GameCore::Variables::StringVariable>(step.name)) {
            found = true;
            equal = variable->Value() == want;
            seen = "\"" + variable->Value() + "\"";
          }
        } else {
          // Numbers try a whole-number variable first and a float variable after it. An expected
          // 3.0 equals a stored 3, but an expected 2.5 does not equal a stored 2.
          if (auto* variable = library.FindAsset<GameCore::Variables::IntVariable>(step.name)) {
            found = true;
            equal = variable->Value() == want;
            seen = std::to_string(variable->Value());
          } else if (auto* number = library.FindAsset<GameCore::Variables::FloatVariable>(step.name)) {
            found = true;
            // Relative above 1 and absolute below it: an expected 1000 accepts a difference of
            // 0.1, an expected 0.1 one of 0.0001.
            equal = std::fabs(number->Value() - static_cast<double>(want)) <= 1e-4 * std::max(1.0, std::fabs(double(want)));
            seen = Number(number->Value());
          }
        }
      },
      step.value);
  if (!found) return Fail("no shared variable at " + step.name + " holds a value like " + ValueText(step.value));
  if (equal) return Outcome::Done;
  return Fail(step.name + " is " + seen + ", not " + ValueText(step.value));
}

ScenarioRunner::Outcome ScenarioRunner::ExpectPreference(const ScenarioStep& step) {
  // What is stored is what the preference file holds, read afresh: a value the game changed
  // but has not saved is not stored.
  std::unique_ptr<engine::PreferenceStore> fromFile;
  // The store gets a log of its own, so what it reports about the file does not reach the recorder
  // and cannot match a log step.
  engine::Log quiet;
  const engine::PreferenceStore* store = nullptr;
  if (preferencesFile_) {
    fromFile = std::make_unique<engine::JsonFilePreferenceStore>(host_.Files(), *preferencesFile_, quiet);
    store = fromFile.get();
  } else if (game_) {
    store = &game_->World().Preferences();
  } else {
    return Fail("the preferences stayed in memory and went with the game");
  }
  // Comes before the reads because their defaults would let a missing key pass for an expected 0
  // or an empty text.
  if (!store->HasKey(step.name)) return Fail("no preference \"" + step.name + "\" is stored");
  if (const int* whole = std::get_if<int>(&step.value)) {
    const int stored = store->GetInt(step.name, 0);
    if (stored == *whole) return Outcome::Done;
    return Fail("the stored \"" + step.name + "\" is " + std::to_string(stored) + ", not " + std::to_string(*whole));
  }
  // What is not a whole number must be a string here; get throws for a bool or a double.
  const std::string want = std::get<std::string>(step.value);
  const std::string stored = store->GetString(step.name, "");
  if (stored == want) return Outcome::Done;
  return Fail("the stored \"" + step.name + "\" is \"" + stored + "\", not \"" + want + "\"");
}

}  // namespace scenario
