// Makes a floating label chase its racer: every frame the label's base object moves the
// fraction _lerpCoeff of the way to the racer's base object, in all three axes. A label
// follows one racer for its whole life and goes with it (ZFollowable).
#pragma once

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/core/base_objects/base_component.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class ZFollowable;

class ZFollower : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // Replaces the running follow: links `target` to this label, puts the label on the racer at
  // once and starts the smooth follow.
  void StartFollow(ZFollowable& target);
  void StopWorker();

 private:
  engine::Routine FollowRoutine(ZFollowable& followable);

  engine::Handle<ZFollowable> _target;
  float _lerpCoeff = 0.8f;
  engine::Routine _worker;
};

}  // namespace GameLogic::Components
