// A world with one host component whose hooks and registered methods do what a test sets,
// plus small routines that record when each of their steps ran.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/routine.h"
#include "engine/time/time.h"

namespace engine::routine_test {

class TestHost : public Component {
 public:
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  std::function<void()> onDestroyed;
  std::function<void()> onPing;
  std::vector<uint64_t> pingFrames;  // frame of every call of Ping
  int pongs = 0;
  int fails = 0;

  void Update() override { if (onUpdate) onUpdate(); }
  void LateUpdate() override { if (onLateUpdate) onLateUpdate(); }
  void OnDestroyed() override { if (onDestroyed) onDestroyed(); }

  void Ping() {
    pingFrames.push_back(World().Time().FrameCount());
    if (onPing) onPing();
  }
  void Pong() { ++pongs; }
  void Fail() {
    ++fails;
    throw std::runtime_error("the fuse blew");
  }
  void Say(std::string) {}
};

// A component type the registry does not know.
class UnregisteredHost : public Component {};

TypeRegistry TestTypes();

struct RoutineTestWorld {
  RoutineTestWorld() { world.Log().AddSink(log); }

  TypeRegistry types = TestTypes();
  World world{WorldOptions{&types}};
  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
  SceneObject& object = world.CreateObject("Clock");
  TestHost& host = object.AddComponent<TestHost>();

  uint64_t Frame() const { return world.Time().FrameCount(); }
};

enum class Wait { Frame, GameSeconds, RealSeconds };

// Records the frame of each step into `frames`; `waits` waits of the given kind lie between
// the steps.
Routine Stepper(World& world, std::vector<uint64_t>& frames, Wait wait, float seconds, int waits);

// Records one frame per step for as long as it runs.
Routine Forever(World& world, std::vector<uint64_t>& frames);

}  // namespace engine::routine_test
