/*
 * Shows or hides a list of scene objects together, either at once or for a set time. The timed
 * form runs as a routine that calls the plain Activate and Deactivate.
 */
#include "game/track/spawners/object_activator_group.h"

#include "engine/content/type_builder.h"

namespace GameLogic::Components {

// Activate is overloaded, so the cast picks the form without an argument.
void ObjectActivatorGroup::Register(engine::TypeRegistry& types) {
  types.Add<ObjectActivatorGroup>("ObjectActivatorGroup", "GameLogic.Components")
      .Base<GameCore::BaseObjects::BaseComponent>()
      .Field("_objects", &ObjectActivatorGroup::_objects, "the scene objects shown and hidden together")
      .Method("Activate", static_cast<void (ObjectActivatorGroup::*)()>(&ObjectActivatorGroup::Activate))
      .Method("Deactivate", &ObjectActivatorGroup::Deactivate)
      .Method("StopWorker", &ObjectActivatorGroup::StopWorker);
}

void ObjectActivatorGroup::Activate() {
  for (const engine::Handle<engine::SceneObject>& object : _objects)
    if (engine::SceneObject* target = object.Lock()) target->SetActive(true);
}

void ObjectActivatorGroup::Deactivate() {
  for (const engine::Handle<engine::SceneObject>& object : _objects)
    if (engine::SceneObject* target = object.Lock()) target->SetActive(false);
}

void ObjectActivatorGroup::Activate(float time) {
  // A new call replaces the old countdown: Activate(5) at 0 and again at 3 hides the objects at 8,
  // not at 5.
  StopRoutine(_worker);
  _worker = StartRoutine(TimedActivation(time));
}

// Only the countdown ends; objects shown by it stay shown, also when DisableObject calls this.
void ObjectActivatorGroup::StopWorker() { StopRoutine(_worker); }

void ObjectActivatorGroup::DisableObject() {
  BaseComponent::DisableObject();
  StopWorker();
}

engine::Routine ObjectActivatorGroup::TimedActivation(float time) {
  Activate();
  co_await engine::WaitSeconds(time);
  Deactivate();
}

}  // namespace GameLogic::Components
