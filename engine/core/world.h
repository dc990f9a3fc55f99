// The world owns all engine state of one running game: time, scenes, objects, physics,
// tweens, routines, delayed calls, random, input, preferences and the log. Nothing lives in
// globals, so tests start from a fresh world and several worlds can run side by side.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/app/platform_kind.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace engine {

// The subsystems are owned out of line: a change to one subsystem's header rebuilds its users
// only. Include the subsystem's header to use what its accessor returns.
class ContentLibrary;
class DelayedCalls;
class InputState;
class Log;
class Physics;
class PreferenceStore;
class Random;
class RoutineScheduler;
class SceneManager;
class Time;
class Tweens;
class TypeRegistry;

struct WorldOptions {
  const TypeRegistry* types = nullptr;  // nullptr: an empty registry
  uint64_t seed = 1;
  PlatformKind platform = PlatformKind::Desktop;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects ---
  // A live object: components added to it get their hooks at once. `parent` nullptr makes
  // it a root of the active scene.
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  // An object of a tree under construction: no hook runs until Awaken(root).
  SceneObject& CreateDormantObject(std::string name, Transform* parent = nullptr);
  // Runs the created hooks, object by object depth first and component by component, each
  // followed by the enabled hook when active and enabled, for the dormant tree at `root`.
  void Awaken(SceneObject& root);
  // Deferred to the end of the frame; destroying an object destroys its children.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // Destroys at once; for scene unloading and world teardown only.
  void DestroyImmediate(SceneObject& object);

  // --- the frame ---
  // One frame in the engine's fixed order; `realDelta` is the real time since the last frame.
  void Tick(float realDelta);
  // Ticks `frames` frames of `step` seconds each: the virtual clock of headless runs.
  void Run(int frames, float step);
  // Ticks frames of `step` until `seconds` of real time have passed.
  void RunFor(double seconds, float step);
  // Draws the frame; set by the front end.
  void SetRenderCallback(std::function<void(World&)> render) { render_ = std::move(render); }

  // --- application events, delivered to every component ---
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // --- services ---
  class Time& Time() { return *time_; }
  const class Time& Time() const { return *time_; }
  class Log& Log() { return *log_; }
  class Random& Random() { return *random_; }
  InputState& Input() { return *input_; }
  PreferenceStore& Preferences() { return *preferences_; }
  // Replaces the store (a memory store until the front end installs its own).
  void SetPreferences(std::unique_ptr<PreferenceStore> store);
  SceneManager& Scenes() { return *scenes_; }
  class Physics& Physics() { return *physics_; }
  RoutineScheduler& Routines() { return *routines_; }
  DelayedCalls& Calls() { return *calls_; }
  class Tweens& Tweens() { return *tweens_; }
  const TypeRegistry& Types() const { return *types_; }
  // The content this world was started with; nullptr for worlds built by code alone.
  ContentLibrary* Content() const { return content_.get(); }
  void SetContent(std::unique_ptr<ContentLibrary> content);
  PlatformKind Platform() const { return platform_; }
  void SetPlatform(PlatformKind kind) { platform_ = kind; }

  // The few class-wide values of the game's design (a type's "current instance" and the like)
  // live here, one default-constructed slot per type and world.
  // Indexed by a number each type draws once, not by a hash of its name: the frame itself
  // asks for the UI and audio systems every tick.
  template <class T>
  T& PerWorld() {
    static const size_t index = NextPerWorldIndex();
    if (index >= perWorld_.size()) perWorld_.resize(index + 1);
    auto& slot = perWorld_[index];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // Every live component, in creation order (entries of destroyed ones are null until the
  // end of the frame).
  const std::vector<Component*>& AllComponents() const { return components_; }
  const std::vector<std::unique_ptr<SceneObject>>& AllObjects() const { return objects_; }

  // Runs `hook` on `c`, reporting an exception in the log instead of ending the frame.
  template <class F>
  void Guarded(Component& c, const char* hookName, F&& hook) {
    try {
      hook();
    } catch (const std::exception& e) {
      ReportHookFailure(c, hookName, e.what());
    }
  }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;

  SceneObject& NewObject(std::string name, Transform* parent, bool dormant);
  void Reparent(SceneObject& object, SceneObject* newParent);
  void RegisterComponent(Component& c);
  void UnregisterComponent(Component& c);
  void RunCreated(Component& c);
  void RunEnabled(Component& c);
  void RunDisabled(Component& c);
  // Runs the enabled or disabled hook that brings `c` in line with its state now, if any.
  void SyncEnabledHook(Component& c);
  void QueueStart(Component& c);
  void SetActive(SceneObject& object, bool active);
  void SetComponentEnabled(Component& c, bool enabled);
  void RefreshActive(SceneObject& object, bool parentActive);
  void CollectChanged(SceneObject& object, bool parentActive);
  void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out);
  void DestroyNow(SceneObject& object);
  static SceneObject* FirstLiveChild(SceneObject& object);
  void DestroyComponentNow(Component& c);
  // Stops its routines and calls, runs its destroyed hook and marks it gone.
  void EndComponent(Component& c);
  void RunStartPhase();
  void RunUpdatePhase(bool late);
  void EndOfFrame();
  void ReportHookFailure(Component& c, const char* hookName, const char* what);

  std::unique_ptr<TypeRegistry> ownedTypes_;
  const TypeRegistry* types_;
  std::unique_ptr<class Time> time_;
  std::unique_ptr<class Log> log_;
  std::unique_ptr<class Random> random_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<PreferenceStore> preferences_;
  PlatformKind platform_;
  std::unique_ptr<ContentLibrary> content_;  // outlives every object: destroyed after the teardown

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;
  std::vector<Component*> updaters_;      // components whose type overrides Update
  std::vector<Component*> lateUpdaters_;  // ... and LateUpdate
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<Component>> startBatch_;
  std::vector<Handle<SceneObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<SceneObject*> walk_;  // objects of the tree walks under way, reused to spare allocations
  std::vector<SceneObject*> destroyed_;  // the tree of the last destroy, reused likewise
  static size_t NextPerWorldIndex();
  bool entriesRemoved_ = false;  // null entries in components_ or objects_ wait for the end of the frame
  uint64_t nextId_ = 1;
  uint64_t nextComponentsStamp_ = 1;  // 0 stays free for "never looked up"
  std::function<void(World&)> render_;
  std::vector<std::shared_ptr<void>> perWorld_;  // by PerWorld's index of the type

  // Declared last: their teardown may still reach the members above.
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<class Physics> physics_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<DelayedCalls> calls_;
  std::unique_ptr<class Tweens> tweens_;
};

}  // namespace engine
