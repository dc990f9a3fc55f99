// A scenario script: the steps a scripted run follows, read from JSON (comments allowed). The
// format is in docs/app/scenario.md. Reading checks every step, so a run never starts on a
// script it would trip over half-way; a fault names the file, the step and its JSON path.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/math.h"
#include "sdk/social/app_event.h"

namespace engine {
class FileSystem;
}

namespace scenario {

// A script that cannot be read: the message reads "file:step N (/json/path): reason".
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class StepKind {
  Tap,          // the primary pointer pressed and released: at `at`, or where no control is
  Click,        // the button at the object path `name`, through the pointer
  Type,         // `text` into the focused input field (`replace`: in place of what it holds)
  Wait,         // `seconds` of game time
  WaitScreen,   // until screen `name` is on top, at most `seconds` of game time
  WaitEvent,    // until analytics event `name` (with `parameters`) is seen
  WaitLog,      // until a log line containing `name` is written
  Play,         // the player policy `name` plays until screen `screen` is on top
  Pause,
  Resume,
  FocusLost,
  FocusGained,
  Quit,         // an orderly quit: the game saves and ends
  Kill,         // the process stops: nothing more is saved
  Start,        // the game starts again from the same user directory
  Ads,          // the simulated ad outcomes from here on
  ExpectEvent,  // analytics event `name` (with `parameters`) seen since the last one matched
  ExpectScreen,
  ExpectVariable,
  ExpectPreference,
  ExpectTimeScale,
  ExpectMixer,  // mixer asset `name`'s exposed parameter `parameter` at `value` dB
  ExpectText,   // a shown text at or below the object path `name` reads `text`
};

// What an expectation compares with: a shared variable's or a stored preference's value.
using ExpectedValue = std::variant<bool, int, double, std::string>;

// The simulated ad outcomes a script may set; unset ones stay as they are.
struct AdOutcomes {
  std::optional<float> fill;           // chance that a load finds an ad
  std::optional<bool> reward;          // false: the player closes every rewarded video early
  std::optional<bool> closedFirst;     // a rewarded video's closed callback before its reward
};

struct ScenarioStep {
  StepKind kind = StepKind::Wait;
  std::string place;  // "file:step N (/steps/N-1)", for messages
  std::optional<engine::Vec2> at;
  std::string name;
  std::string screen;
  std::string text;
  std::string parameter;
  double seconds = 0.0;
  std::optional<sdk::AppEventParameters> parameters;
  ExpectedValue value;
  AdOutcomes ads;
  bool replace = false;
};

struct ScenarioScript {
  std::string file;
  // The locale the game runs under (its language and the player's country); fixed, so a run
  // reads the same on every machine.
  std::string locale = "en_US.UTF-8";
  // The seed the script was written for; a seed given to the runner replaces it.
  std::optional<uint64_t> seed;
  std::vector<ScenarioStep> steps;
};

// Throws ScenarioError.
ScenarioScript ParseScenario(std::string_view text, const std::string& file);
// Reads and parses a script file (at most 1 MB); throws ScenarioError.
ScenarioScript LoadScenario(const engine::FileSystem& files, const std::string& file);

// The names of the steps, as scripts write them.
std::string_view StepName(StepKind kind);

}  // namespace scenario
