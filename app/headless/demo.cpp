// A tiny race built by code on the engine alone: three racers hop one line per jump along a
// row of trigger zones, each on its own clock, and the finish zone records who crossed first.
#include "app/headless/demo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/routines/routine.h"
#include "platform/null/null_platform.h"

namespace {

constexpr int kFinishLine = 12;
constexpr float kLine = 1.0f;

struct RaceLog {
  std::vector<std::string> finishers;
};

void Say(engine::World& world, const std::string& text) {
  std::printf("[%6.2fs] %s\n", world.Time().GameTime(), text.c_str());
}

// Hops its object forward one line every `interval` seconds until it is past the finish.
class Hopper : public engine::Component {
 public:
  explicit Hopper(float interval) : interval_(interval) {}

  void Start() override { StartRoutine(Hop()); }

 private:
  engine::Routine Hop() {
    while (line_ <= kFinishLine) {
      co_await engine::WaitSeconds(interval_);
      ++line_;
      const engine::Vec3 target(GetTransform().Position().x, 0.0f, line_ * kLine);
      World().Tweens().Jump(Object(), target, 0.5f, 1, interval_ * 0.8f);
    }
  }

  float interval_;
  int line_ = 0;
};

// The finish line: the first time a racer's collider enters, it is placed.
class FinishZone : public engine::Component {
 public:
  explicit FinishZone(RaceLog& log) : log_(log) {}

  void OnTriggerEntered(engine::Collider& other) override {
    log_.finishers.push_back(other.Object().Name());
    Say(World(), other.Object().Name() + " crosses the finish, place " + std::to_string(log_.finishers.size()));
  }

 private:
  RaceLog& log_;
};

// A plain line zone: reports the first racer to reach it.
class LineZone : public engine::Component {
 public:
  explicit LineZone(int line) : line_(line) {}

  void OnTriggerEntered(engine::Collider& other) override {
    if (reported_) return;
    reported_ = true;
    Say(World(), other.Object().Name() + " leads on line " + std::to_string(line_));
  }

 private:
  int line_;
  bool reported_ = false;
};

}  // namespace

int RunDemo(double seconds) {
  engine::World world;
  platform::NullPlatform platform(world);
  RaceLog log;

  for (int line = 1; line <= kFinishLine; ++line) {
    engine::SceneObject& zone = world.CreateObject(line == kFinishLine ? "Finish" : "Line " + std::to_string(line));
    zone.GetTransform().SetPosition({0.0f, 0.0f, line * kLine});
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetSize({6.0f, 2.0f, 0.2f});
    box.SetIsTrigger(true);
    if (line == kFinishLine) zone.AddComponent<FinishZone>(log);
    else if (line % 3 == 0) zone.AddComponent<LineZone>(line);
  }

  const struct { const char* name; float x; float interval; } racers[] = {
      {"Player", 0.0f, 0.45f}, {"Bot Ada", -2.0f, 0.50f}, {"Bot Kit", 2.0f, 0.42f}};
  for (const auto& r : racers) {
    engine::SceneObject& racer = world.CreateObject(r.name);
    racer.GetTransform().SetPosition({r.x, 0.0f, 0.0f});
    racer.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    racer.AddComponent<Hopper>(r.interval);
  }

  std::printf("Hop Race headless demo: the window front end is not built yet.\n");
  std::printf("Three racers hop toward the finish on line %d for %.1f seconds of game time.\n\n", kFinishLine,
              seconds);
  platform.RunFor(seconds);

  std::printf("\n%llu frames in %.2f s of game time. Finish order:",
              static_cast<unsigned long long>(world.Time().FrameCount()), world.Time().GameTime());
  for (size_t i = 0; i < log.finishers.size(); ++i) std::printf(" %zu. %s", i + 1, log.finishers[i].c_str());
  std::printf("%s\n", log.finishers.empty() ? " nobody yet" : "");
  return 0;
}
