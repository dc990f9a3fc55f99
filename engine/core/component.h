// Base of every behaviour attached to a scene object. The engine calls the hooks below at
// the moments of the frame described in docs/architecture.md; a throwing hook is reported
// in the log and the frame goes on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/life.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
class Routine;
struct HostedRoutineLink;
struct TypeInfo;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Object() const { return *owner_; }
  Transform& GetTransform() const;
  // Inline: scripts reach their world (its clock, random numbers, calls) many times a frame.
  class World& World() const { return *world_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }
  bool HasStarted() const { return started_; }

  // Registered type of this component, or nullptr for types the registry does not know.
  const TypeInfo* Type() const { return type_ ? type_ : FindType(); }
  // The registered type name, else the compiler's name of the type.
  std::string_view TypeName() const;

  // Routines hosted by this component; they stop when its object is deactivated or destroyed.
  // Starting on an inactive object is refused with a warning. Returns the routine given.
  Routine StartRoutine(Routine routine);
  void StopRoutine(const Routine& routine);
  void StopAllRoutines();

  // Delayed calls of a registered method of this component, in game time. They survive
  // deactivation and end when cancelled or when the component is destroyed.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  // Hooks, called by the engine only.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEntered(Collider& /*other*/) {}
  virtual void OnTriggerExited(Collider& /*other*/) {}
  virtual void OnApplicationPaused(bool /*paused*/) {}
  virtual void OnApplicationFocused(bool /*focused*/) {}
  virtual void OnApplicationQuitting() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class RoutineScheduler;
  friend class DelayedCalls;
  [[gnu::noinline]] const TypeInfo* FindType() const;
  SceneObject* owner_ = nullptr;
  class World* world_ = nullptr;  // its object's, which never changes
  bool enabled_ = true;
  bool enabledHookRan_ = false;  // OnEnabled ran and OnDisabled has not since: keeps the two paired
  bool started_ = false;
  bool startQueued_ = false;
  bool created_ = false;
  bool destroyed_ = false;
  bool ending_ = false;  // its destroyed hook is due or running: no enabled hook may follow
  HostedRoutineLink* hostedRoutines_ = nullptr;  // the running routines it hosts
  mutable const TypeInfo* type_ = nullptr;      // found in the registry on first use
  uint32_t firstCall_ = 0;                       // the world's slot + 1 of its first delayed call, 0: none
  size_t slot_ = 0;        // index in the world's component list
  size_t updateSlot_ = 0;  // index in its list of Update takers, when it overrides Update
  size_t lateSlot_ = 0;    // likewise for LateUpdate
  bool takesUpdate_ = false;
  bool takesLateUpdate_ = false;
};

}  // namespace engine
