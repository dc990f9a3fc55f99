/*
 * Turns what happens in a running game into JSON lines and keeps events and log lines for later
 * matching. Log entries and analytics events are pushed in through sinks that Prepare adds to the
 * start-up options; scene loads are found by polling in Frame, which then listens to the new
 * scene's screen core. Prepare has to come before the game starts and Follow after it. The kept
 * lists go on growing across restarts, so an index into them stays valid for the whole run.
 */
#include "app/scenario/scenario_recorder.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/startup/game_startup.h"
#include "engine/core/world.h"
#include "engine/scenes/scene.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "game/ui_core/ui_core.h"
#include "game/ui_core/ui_screen.h"
#include "sdk/social/app_event_sink.h"

namespace scenario {
namespace {

using Json = nlohmann::ordered_json;

// Milliseconds are enough to read a run by, and keep the lines short.
double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

// The ordered JSON type prints keys in the order they are added, so time and kind lead the line. A
// time of 1.23456 is told as 1.235.
Json Line(double time, const std::string& kind) {
  Json line;
  line["time"] = Rounded(time);
  line["kind"] = kind;
  return line;
}

// A float parameter as its shortest text reads, so 0.1 stays 0.1 and not its double's digits.
Json ValueOf(const sdk::AppEventValue& value) {
  if (const float* number = std::get_if<float>(&value)) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, *number).ptr;
    // to_chars writes no terminating zero, so the text is copied into a string before strtod reads
    // it.
    return std::strtod(std::string(text, end).c_str(), nullptr);
  }
  if (const int* whole = std::get_if<int>(&value)) return *whole;
  return std::get<std::string>(value);
}

// Bytes that are not valid UTF-8 are replaced; by default dump would throw on them, and one bad
// log text could end the run.
std::string Dump(const Json& line) { return line.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

class ScenarioRecorder::LogTap final : public engine::LogSink {
 public:
  explicit LogTap(std::shared_ptr<ScenarioRecorder*> recorder) : recorder_(std::move(recorder)) {}
  void Write(const engine::LogEntry& entry) override {
    if (*recorder_) (*recorder_)->Logged(entry);
  }

 private:
  std::shared_ptr<ScenarioRecorder*> recorder_;
};

class ScenarioRecorder::EventTap final : public sdk::AppEventSink {
 public:
  EventTap(std::shared_ptr<ScenarioRecorder*> recorder, std::shared_ptr<sdk::AppEventSink> next)
      : recorder_(std::move(recorder)), next_(std::move(next)) {}
  void Write(const sdk::AppEvent& event) override {
    // The event is passed on first, and also when the recorder is gone, so the tap never holds an
    // event back.
    next_->Write(event);
    if (*recorder_) (*recorder_)->Saw(event);
  }

 private:
  std::shared_ptr<ScenarioRecorder*> recorder_;
  std::shared_ptr<sdk::AppEventSink> next_;
};

ScenarioRecorder::ScenarioRecorder(Output output)
    : output_(std::move(output)), self_(std::make_shared<ScenarioRecorder*>(this)) {}

ScenarioRecorder::~ScenarioRecorder() {
  // The screen listener captures this directly and not through self_, so it must be removed while
  // the recorder still exists.
  Unfollow();
  *self_ = nullptr;
}

void ScenarioRecorder::Prepare(startup::StartupOptions& options) {
  options.logSinks.push_back(std::make_shared<LogTap>(self_));
  // A wrapper set earlier is kept and applied first, which leaves the tap outermost: it gets each
  // event as sent, before that wrapper does.
  auto wrapped = std::move(options.wrapEvents);
  options.wrapEvents = [self = self_, wrapped](engine::World& world, std::shared_ptr<sdk::AppEventSink> next) {
    if (wrapped) next = wrapped(world, std::move(next));
    return std::shared_ptr<sdk::AppEventSink>(std::make_shared<EventTap>(self, std::move(next)));
  };
}

void ScenarioRecorder::Follow(engine::World* world) {
  Unfollow();
  world_ = world;
  // A count left from the previous game could equal the new world's and hide its first scene.
  scenesLoaded_ = 0;
}

void ScenarioRecorder::Unfollow() {
  if (UIC::UICore* core = screens_.Lock()) core->OnShowScreen().RemoveListener(screenListener_);
  screens_ = {};
  // Keeps the last clock reading for lines told between games, so the world must still be alive
  // here.
  if (world_) lastTime_ = world_->Time().GameTime();
  world_ = nullptr;
}

double ScenarioRecorder::Time() const { return world_ ? world_->Time().GameTime() : lastTime_; }

void ScenarioRecorder::Frame() {
  // If several scenes loaded since the last call, only the one active now is told.
  if (!world_ || world_->Scenes().LoadCount() == scenesLoaded_) return;
  scenesLoaded_ = world_->Scenes().LoadCount();
  engine::SceneManager& scenes = world_->Scenes();
  Json line = Line(Time(), "scene");
  line["index"] = scenes.ActiveSceneIndex();
  line["name"] = scenes.ActiveScene().Name();
  output_(Dump(line));
  // The core of the new scene shows its first screen at its start, in the coming frame.
  if (UIC::UICore* old = screens_.Lock()) old->OnShowScreen().RemoveListener(screenListener_);
  screens_ = {};
  for (engine::SceneObject* root : scenes.ActiveScene().Roots())
    if (auto* core = root->GetComponent<UIC::UICore>()) {
      screens_ = *core;
      screenListener_ = core->OnShowScreen().AddListener([this](int id) { ScreenShown(id); });
      break;
    }
}

void ScenarioRecorder::ScreenShown(int id) {
  UIC::UICore* core = screens_.Lock();
  UIC::UIScreen* top = core ? core->CurrentScreen() : nullptr;
  Json line = Line(Time(), "screen");
  line["name"] = top ? top->Object().Name() : std::string();
  line["id"] = id;
  output_(Dump(line));
}

void ScenarioRecorder::Saw(const sdk::AppEvent& event) {
  events_.push_back({event, Time()});
  Json line = Line(Time(), "event");
  line["name"] = event.name;
  // Starts as an object so that an event without parameters prints {} and not null.
  Json parameters = Json::object();
  for (const auto& [key, value] : event.parameters) parameters[key] = ValueOf(value);
  line["parameters"] = parameters;
  output_(Dump(line));
}

void ScenarioRecorder::Logged(const engine::LogEntry& entry) {
  logLines_.push_back(entry.text);
  if (entry.level < engine::LogLevel::Warning) return;
  Json line = Line(Time(), "log");
  line["level"] = entry.level == engine::LogLevel::Error ? "error" : "warning";
  line["text"] = entry.text;
  if (!entry.context.empty()) line["context"] = entry.context;
  output_(Dump(line));
}

void ScenarioRecorder::TellPassed(size_t steps) {
  Json line = Line(Time(), "passed");
  line["steps"] = steps;
  output_(Dump(line));
}

void ScenarioRecorder::TellFailed(const std::string& step, const std::string& reason) {
  Json line = Line(Time(), "failed");
  line["step"] = step;
  line["reason"] = reason;
  output_(Dump(line));
}

}  // namespace scenario
