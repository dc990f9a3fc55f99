// The root of a racer's visual model: the animator the game drives by trigger and bool names,
// so that models chosen at run time animate alike whatever their insides.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::BaseObjectViews {

class ViewData : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  const engine::Handle<engine::Animator>& Animator() const { return _animator; }
  void SetAnimator(engine::Handle<engine::Animator> animator) { _animator = animator; }

  // Fires the animator trigger of that name; a model without an animator is a fault here.
  void SetAnimTrigger(const std::string& trigger);
  void SetAnimBool(const std::string& name, bool value);

 private:
  engine::Handle<engine::Animator> _animator;
};

}  // namespace GameLogic::BaseObjectViews
