/*
 * Turns JSON text into a ScenarioScript, or throws ScenarioError at the first fault it meets.
 * LoadScenario reads the bytes under a size limit and passes them to ParseScenario, which parses
 * them, checks the top-level fields and calls ReadStep on each list entry in order. ReadStep finds
 * the kind in kStepNames, then takes its fields through a StepReader, which checks them and puts
 * the place and path in front of each message. A script is returned only after its last step has
 * passed, and nothing is kept between calls.
 */
#include "app/scenario/scenario_script.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/autoplay/player_policy.h"
#include "engine/content/quote.h"
#include "engine/files/file_system.h"

namespace scenario {
namespace {

using PlainJson = nlohmann::json;

// This is 1,048,576 bytes. LoadScenario gives it to the file read as a limit; text handed straight
// to ParseScenario is not measured.
constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr int kMaxDepth = 32;
// A step waits at most an hour of game time: a script waiting longer has gone wrong.
constexpr double kMaxSeconds = 3600.0;
constexpr double kDefaultTimeout = 30.0;
constexpr double kDefaultPlayTimeout = 300.0;

// Both directions use this table: ReadStep looks up a kind by name, StepName a name by kind. A new
// kind needs an entry here, a larger array size and a case in ReadStep's switch.
constexpr std::array<std::pair<StepKind, std::string_view>, 23> kStepNames{{
    {StepKind::Tap, "tap"},
    {StepKind::Click, "click"},
    {StepKind::Type, "type"},
    {StepKind::Wait, "wait"},
    {StepKind::WaitScreen, "waitScreen"},
    {StepKind::WaitEvent, "waitEvent"},
    {StepKind::WaitLog, "waitLog"},
    {StepKind::Play, "play"},
    {StepKind::Pause, "pause"},
    {StepKind::Resume, "resume"},
    {StepKind::FocusLost, "focusLost"},
    {StepKind::FocusGained, "focusGained"},
    {StepKind::Quit, "quit"},
    {StepKind::Kill, "kill"},
    {StepKind::Start, "start"},
    {StepKind::Ads, "ads"},
    {StepKind::ExpectEvent, "expectEvent"},
    {StepKind::ExpectScreen, "expectScreen"},
    {StepKind::ExpectVariable, "expectVariable"},
    {StepKind::ExpectPreference, "expectPreference"},
    {StepKind::ExpectTimeScale, "expectTimeScale"},
    {StepKind::ExpectMixer, "expectMixer"},
    {StepKind::ExpectText, "expectText"},
}};

// Reads one step; every fault names the step's place and the field's JSON path.
class StepReader {
 public:
  // Keeps only a reference to the step, so the parsed document has to outlive the reader. Nothing
  // is looked at yet, which lets ReadStep build it before knowing that the JSON is an object.
  StepReader(const PlainJson& step, std::string place, std::string pointer)
      : step_(step), place_(std::move(place)), pointer_(std::move(pointer)) {}

  // The field may itself be a path: "at/0" in the third step gives "/steps/2/at/0". An empty field
  // blames the step as a whole and adds no slash.
  [[noreturn]] void Fail(const std::string& field, const std::string& reason) const {
    throw ScenarioError(place_ + " (" + pointer_ + (field.empty() ? "" : "/" + field) + "): " + reason);
  }

  // Only the named fields may appear, so a misspelt one is not silently ignored.
  void Allow(std::initializer_list<std::string_view> fields) const {
    for (const auto& [key, value] : step_.items()) {
      if (key == "do") continue;
      bool known = false;
      for (std::string_view field : fields) known = known || key == field;
      if (!known) Fail(key, "this step has no field " + engine::Quote(key));
    }
  }

  // The pointer leads into the parsed document. A field written as null is still found, so it
  // fails the type check that follows instead of counting as absent.
  const PlainJson* Find(const std::string& field) const {
    const auto found = step_.find(field);
    return found == step_.end() ? nullptr : &*found;
  }

  std::string Text(const std::string& field) const {
    const PlainJson* value = Find(field);
    if (!value) Fail(field, "missing (a text)");
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) Fail(field, "must be a text that is not empty");
    return value->get<std::string>();
  }

  double Number(const std::string& field, double min, double max) const {
    const PlainJson* value = Find(field);
    if (!value) Fail(field, "missing (a number)");
    return NumberOf(field, *value, min, max);
  }

  // The fallback covers only a missing field and is not checked against the range; a value of the
  // wrong type still fails.
  double NumberOr(const std::string& field, double fallback, double min, double max) const {
    const PlainJson* value = Find(field);
    return value ? NumberOf(field, *value, min, max) : fallback;
  }

  // Takes the value separately from its name so that an array element, which Find cannot reach,
  // can be checked under a path such as "at/1".
  double NumberOf(const std::string& field, const PlainJson& value, double min, double max) const {
    if (!value.is_number()) Fail(field, "must be a number");
    const double number = value.get<double>();
    // Both range comparisons are false for NaN, so the finite test has to stand beside them.
    if (!std::isfinite(number) || number < min || number > max)
      Fail(field, "must be from " + Format(min) + " to " + Format(max) + ", not " + value.dump());
    return number;
  }

  // Nullopt means the script named no parameters; an empty object gives an empty set instead.
  std::optional<sdk::AppEventParameters> Parameters(const std::string& field) const {
    const PlainJson* value = Find(field);
    if (!value) return std::nullopt;
    if (!value->is_object()) Fail(field, "must be an object of parameter names to values");
    sdk::AppEventParameters parameters;
    for (const auto& [key, item] : value->items()) {
      // The type follows how the number is written: 2 is stored as an int, 2.0 as a float.
      // 3000000000 exceeds INT32_MAX and is not a JSON float, so it falls through to Fail rather
      // than being rounded.
      if (item.is_number_integer() && item.get<int64_t>() >= INT32_MIN && item.get<int64_t>() <= INT32_MAX) {
        parameters.emplace(key, static_cast<int>(item.get<int64_t>()));
      } else if (item.is_number_float()) {
        parameters.emplace(key, item.get<float>());
      } else if (item.is_string()) {
        parameters.emplace(key, item.get<std::string>());
      } else {
        Fail(field + "/" + key, "an event parameter is a whole number, a number or a text");
      }
    }
    return parameters;
  }

  // The flags narrow the types for the caller: with both false, as for a stored preference, true
  // and 1.5 are refused. When allowed, 3 gives an int and 3.0 a double. Unlike Text, this accepts
  // an empty string.
  ExpectedValue Value(bool allowBool, bool allowFloat) const {
    const PlainJson* value = Find("value");
    if (!value) Fail("value", "missing");
    if (value->is_boolean() && allowBool) return value->get<bool>();
    if (value->is_number_integer() && value->get<int64_t>() >= INT32_MIN && value->get<int64_t>() <= INT32_MAX)
      return static_cast<int>(value->get<int64_t>());
    if (value->is_number_float() && allowFloat && std::isfinite(value->get<double>())) return value->get<double>();
    if (value->is_string()) return value->get<std::string>();
    Fail("value", std::string("must be ") + (allowBool ? "true, false, " : "") + "a whole number, " +
                      (allowFloat ? "a number " : "") + "or a text");
  }

  static std::string Format(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
  }

 private:
  const PlainJson& step_;
  std::string place_;
  std::string pointer_;
};

ScenarioStep ReadStep(const PlainJson& json, const std::string& file, size_t index) {
  const std::string pointer = "/steps/" + std::to_string(index);
  ScenarioStep step;
  // Messages count steps from 1 and JSON paths from 0: index 2 gives "step 3" and "/steps/2".
  step.place = file + ":step " + std::to_string(index + 1);
  // The reader copies the place before the path is added to it below; Fail adds the path itself,
  // so a later copy would show it twice.
  StepReader read(json, step.place, pointer);
  if (!json.is_object()) read.Fail("", "a step is an object with \"do\" naming what it does");
  const std::string action = read.Text("do");
  bool known = false;
  for (const auto& [kind, name] : kStepNames)
    if (name == action) {
      step.kind = kind;
      known = true;
    }
  if (!known) read.Fail("do", "no step is called " + engine::Quote(action));
  step.place += " (" + pointer + ")";

  switch (step.kind) {
    case StepKind::Tap: {
      read.Allow({"at"});
      if (const PlainJson* at = read.Find("at")) {
        if (!at->is_array() || at->size() != 2) read.Fail("at", "must be [x, y] in screen pixels");
        step.at = engine::Vec2(static_cast<float>(read.NumberOf("at/0", (*at)[0], 0.0, 100000.0)),
                               static_cast<float>(read.NumberOf("at/1", (*at)[1], 0.0, 100000.0)));
      }
      break;
    }
    case StepKind::Click:
      read.Allow({"button"});
      step.name = read.Text("button");
      break;
    case StepKind::Type:
      read.Allow({"text", "replace"});
      step.text = read.Text("text");
      if (const PlainJson* replace = read.Find("replace")) {
        if (!replace->is_boolean()) read.Fail("replace", "must be true or false");
        step.replace = replace->get<bool>();
      }
      break;
    case StepKind::Wait:
      read.Allow({"seconds"});
      step.seconds = read.Number("seconds", 0.0, kMaxSeconds);
      break;
    case StepKind::WaitScreen:
    case StepKind::ExpectScreen:
      read.Allow(step.kind == StepKind::WaitScreen ? std::initializer_list<std::string_view>{"screen", "timeout"}
                                                   : std::initializer_list<std::string_view>{"screen"});
      step.name = read.Text("screen");
      // Allow has refused "timeout" for ExpectScreen, so that kind always gets the default here.
      step.seconds = read.NumberOr("timeout", kDefaultTimeout, 0.0, kMaxSeconds);
      break;
    case StepKind::WaitEvent:
    case StepKind::ExpectEvent:
      read.Allow(step.kind == StepKind::WaitEvent
                     ? std::initializer_list<std::string_view>{"event", "parameters", "timeout"}
                     : std::initializer_list<std::string_view>{"event", "parameters"});
      step.name = read.Text("event");
      step.parameters = read.Parameters("parameters");
      step.seconds = read.NumberOr("timeout", kDefaultTimeout, 0.0, kMaxSeconds);
      break;
    case StepKind::WaitLog:
      read.Allow({"text", "timeout"});
      step.name = read.Text("text");
      step.seconds = read.NumberOr("timeout", kDefaultTimeout, 0.0, kMaxSeconds);
      break;
    case StepKind::Play:
      read.Allow({"player", "until", "timeout"});
      step.name = read.Text("player");
      try {
        // Parsed only to find a bad policy name now; the result is dropped and the step keeps the
        // text. A std::invalid_argument from ParsePolicy becomes a ScenarioError that names the
        // field.
        autoplay::ParsePolicy(step.name);
      } catch (const std::invalid_argument& e) {
        read.Fail("player", e.what());
      }
      step.screen = read.Text("until");
      step.seconds = read.NumberOr("timeout", kDefaultPlayTimeout, 0.0, kMaxSeconds);
      break;
    case StepKind::Pause:
    case StepKind::Resume:
    case StepKind::FocusLost:
    case StepKind::FocusGained:
    case StepKind::Quit:
    case StepKind::Kill:
    case StepKind::Start:
      read.Allow({});
      break;
    case StepKind::Ads: {
      read.Allow({"fill", "reward", "order"});
      if (const PlainJson* fill = read.Find("fill")) step.ads.fill = static_cast<float>(read.NumberOf("fill", *fill, 0.0, 1.0));
      if (const PlainJson* reward = read.Find("reward")) {
        if (!reward->is_boolean()) read.Fail("reward", "must be true or false");
        step.ads.reward = reward->get<bool>();
      }
      if (const PlainJson* order = read.Find("order")) {
        if (*order == "rewardedThenClosed") step.ads.closedFirst = false;
        else if (*order == "closedThenRewarded") step.ads.closedFirst = true;
        else read.Fail("order", "must be \"rewardedThenClosed\" or \"closedThenRewarded\"");
      }
      // These test whether each optional was set, not what it holds, so "reward" given as false is
      // enough on its own.
      if (!step.ads.fill && !step.ads.reward && !step.ads.closedFirst)
        read.Fail("", "sets nothing: give \"fill\", \"reward\" or \"order\"");
      break;
    }
    case StepKind::ExpectVariable:
      read.Allow({"variable", "value"});
      step.name = read.Text("variable");
      step.value = read.Value(true, true);
      break;
    case StepKind::ExpectPreference:
      read.Allow({"key", "value"});
      step.name = read.Text("key");
      step.value = read.Value(false, false);
      break;
    case StepKind::ExpectTimeScale:
      read.Allow({"value"});
      // Number returns a double, so the variant holds a double even for a script's plain 1, where
      // Value would store an int.
      step.value = read.Number("value", 0.0, 100.0);
      break;
    case StepKind::ExpectText:
      read.Allow({"under", "text"});
      step.name = read.Text("under");
      step.text = read.Text("text");
      break;
    case StepKind::ExpectMixer:
      read.Allow({"mixer", "parameter", "value"});
      step.name = read.Text("mixer");
      step.parameter = read.Text("parameter");
      step.value = read.Number("value", -1000.0, 1000.0);
      break;
  }
  return step;
}

}  // namespace

// The view points at a string literal in the table, so it stays valid for the whole run. "?"
// answers a kind without an entry.
std::string_view StepName(StepKind kind) {
  for (const auto& [each, name] : kStepNames)
    if (each == kind) return name;
  return "?";
}

ScenarioScript ParseScenario(std::string_view text, const std::string& file) {
  PlainJson json;
  try {
    // Called by the parser as it goes, so a document nested too deeply is stopped before it is
    // fully built. ScenarioError is not a PlainJson::exception and therefore passes the catch
    // below with its own message. Returning true keeps the value.
    const PlainJson::parser_callback_t bounded = [&file](int depth, PlainJson::parse_event_t, PlainJson&) {
      if (depth > kMaxDepth) throw ScenarioError(file + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return true;
    };
    // The two flags ask the parser to throw on bad syntax and to skip comments.
    json = PlainJson::parse(text, bounded, true, true);
  } catch (const PlainJson::exception& e) {
    throw ScenarioError(file + ": not a JSON script: " + e.what());
  }
  if (!json.is_object()) throw ScenarioError(file + " (/): a script is an object with \"steps\"");
  ScenarioScript script;
  script.file = file;
  for (const auto& [key, value] : json.items())
    if (key != "steps" && key != "locale" && key != "seed") throw ScenarioError(file + " (/" + key + "): a script has no field " + engine::Quote(key));
  if (const auto locale = json.find("locale"); locale != json.end()) {
    if (!locale->is_string() || locale->get_ref<const std::string&>().empty())
      throw ScenarioError(file + " (/locale): must be a locale name such as \"de_DE.UTF-8\"");
    script.locale = locale->get<std::string>();
  }
  if (const auto seed = json.find("seed"); seed != json.end()) {
    // Refuses -1 and also 1.0, since only an integer written without a sign is parsed as unsigned.
    if (!seed->is_number_unsigned()) throw ScenarioError(file + " (/seed): must be a whole number");
    script.seed = seed->get<uint64_t>();
  }
  const auto steps = json.find("steps");
  if (steps == json.end() || !steps->is_array() || steps->empty())
    throw ScenarioError(file + " (/steps): a script needs a list of steps");
  for (size_t i = 0; i < steps->size(); ++i) script.steps.push_back(ReadStep((*steps)[i], file, i));
  return script;
}

ScenarioScript LoadScenario(const engine::FileSystem& files, const std::string& file) {
  const engine::FileContents contents = files.Read(file, kMaxScriptBytes);
  switch (contents.status) {
    case engine::ReadStatus::Ok:
      return ParseScenario(contents.bytes, file);
    case engine::ReadStatus::Missing:
      throw ScenarioError(file + ": no such file");
    case engine::ReadStatus::TooLarge:
      throw ScenarioError(file + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes");
    // Covers any other status, adding the file system's reason when it gives one.
    default:
      throw ScenarioError(file + ": cannot be read" + (contents.reason.empty() ? "" : ": " + contents.reason));
  }
}

}  // namespace scenario
