// Shows a group of scene objects: for good (Activate, Deactivate) or for a while
// (Activate(time)). At most one timed showing runs; a new one replaces it, so the group stays
// visible until `time` after the latest call. Disabling the base object stops a timed showing
// and leaves the objects shown.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "game/core/base_objects/base_component.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class ObjectActivatorGroup : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // Every object in list order; empty slots and destroyed objects are skipped.
  void Activate();
  void Deactivate();
  // Activates all, then deactivates all `time` seconds of game time later.
  void Activate(float time);
  // Ends a timed showing and leaves the objects as they are.
  void StopWorker();

  void DisableObject() override;

 private:
  engine::Routine TimedActivation(float time);

  std::vector<engine::Handle<engine::SceneObject>> _objects;
  engine::Routine _worker;
};

}  // namespace GameLogic::Components
