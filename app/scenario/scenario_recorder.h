// What a scripted run saw, kept for its steps and told as JSON lines, one per analytics event,
// screen shown, log line at warning or above, and scene loaded, each with the game time:
//   {"time":1.25,"kind":"event","name":"StartLevel","parameters":{"levelNum":0}}
//   {"time":0.52,"kind":"screen","name":"Main","id":0}
//   {"time":0.03,"kind":"log","level":"warning","text":"..."}
//   {"time":0.02,"kind":"scene","index":1,"name":"game"}
// One recorder serves every start of the game in a run: each start gets its sinks (Prepare).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/event.h"
#include "engine/core/handle.h"
#include "engine/log/log.h"
#include "sdk/social/app_event.h"

namespace engine {
class World;
}
namespace startup {
struct StartupOptions;
}
namespace UIC {
class UICore;
}

namespace scenario {

struct SeenEvent {
  sdk::AppEvent event;
  double time;
};

class ScenarioRecorder {
 public:
  using Output = std::function<void(const std::string& line)>;
  explicit ScenarioRecorder(Output output);
  ~ScenarioRecorder();
  ScenarioRecorder(const ScenarioRecorder&) = delete;
  ScenarioRecorder& operator=(const ScenarioRecorder&) = delete;

  // Adds the recorder's log sink and event tap to the options of a game about to start.
  void Prepare(startup::StartupOptions& options);
  // The game that started with the last prepared options, or nullptr once it has ended.
  void Follow(engine::World* world);
  // Before each frame: a scene loaded since the last frame, and its screen core.
  void Frame();

  // Every analytics event and every log line (any level) seen in the run, in order.
  const std::vector<SeenEvent>& Events() const { return events_; }
  const std::vector<std::string>& LogLines() const { return logLines_; }
  // The game time of the game running now, or of the last one.
  double Time() const;
  // The run's last line: every step held, or which one failed and why.
  void TellPassed(size_t steps);
  void TellFailed(const std::string& step, const std::string& reason);

 private:
  class LogTap;
  class EventTap;
  void Saw(const sdk::AppEvent& event);
  void Logged(const engine::LogEntry& entry);
  void ScreenShown(int id);
  void Unfollow();

  Output output_;
  engine::World* world_ = nullptr;
  double lastTime_ = 0.0;
  uint64_t scenesLoaded_ = 0;
  engine::Handle<UIC::UICore> screens_;
  engine::EventListenerId screenListener_ = 0;
  std::vector<SeenEvent> events_;
  std::vector<std::string> logLines_;
  // The taps reach the recorder through this; it is cleared when the recorder goes, as the
  // game that holds the taps may outlive it.
  std::shared_ptr<ScenarioRecorder*> self_;
};

}  // namespace scenario
