/*
 * Drives scene objects and components through creation, activation, the frame and destruction.
 * Tick runs the phases in a fixed order and ends with EndOfFrame, which carries out the
 * destruction queued by Destroy. Hooks may change the component lists while a phase walks them, so
 * these are read by index, ended entries are nulled, and the gaps are closed at the end of the
 * frame. Flags on each component record which hooks were delivered, which keeps enabled and
 * disabled hooks paired.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "engine/audio/audio_system.h"
#include "engine/calls/delayed_calls.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tweens/tweens.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Without a registry in the options the world makes and owns an empty one; a given registry is
// only borrowed and must outlive the world.
World::World(WorldOptions options)
    : ownedTypes_(options.types ? nullptr : std::make_unique<TypeRegistry>()),
      types_(options.types ? options.types : ownedTypes_.get()),
      time_(std::make_unique<class Time>()),
      log_(std::make_unique<class Log>()),
      random_(std::make_unique<class Random>(options.seed)),
      input_(std::make_unique<InputState>()),
      preferences_(std::make_unique<MemoryPreferenceStore>()),
      platform_(options.platform),
      scenes_(std::make_unique<SceneManager>(*this)),
      physics_(std::make_unique<class Physics>(*this)),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      calls_(std::make_unique<DelayedCalls>(*this)),
      tweens_(std::make_unique<class Tweens>(*this)) {}

World::~World() {
  // Tear down every scene with the usual hooks, so components can unsubscribe cleanly.
  for (Scene* scene : scenes_->LoadedScenes())
    while (!scene->Roots().empty()) DestroyNow(*scene->Roots().back());
  while (!scenes_->SurvivorScene().Roots().empty()) DestroyNow(*scenes_->SurvivorScene().Roots().back());
  objects_.clear();
}

void World::SetPreferences(std::unique_ptr<PreferenceStore> store) { preferences_ = std::move(store); }

void World::SetContent(std::unique_ptr<ContentLibrary> content) { content_ = std::move(content); }

// ---------------------------------------------------------------- objects

SceneObject& World::CreateObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

SceneObject& World::CreateDormantObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, true);
}

SceneObject& World::NewObject(std::string name, Transform* parent, bool dormant) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name), nextId_++);
  SceneObject& obj = *owned;
  obj.dormant_ = dormant;
  obj.slot_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    parent->children_.push_back(&obj.transform_);
    obj.transform_.parent_ = parent;
    obj.activeInHierarchy_ = parent->Object().activeInHierarchy_;
  } else {
    obj.scene_ = &scenes_->ActiveScene();
    obj.scene_->roots_.push_back(&obj);
  }
  return obj;
}

void World::Awaken(SceneObject& root) {
  std::vector<SceneObject*> tree;
  CollectSubtree(root, tree);
  for (SceneObject* obj : tree) {
    if (!obj->IsAlive() || !obj->dormant_) continue;
    // Lowered before the hooks: IsActiveAndEnabled is false for a dormant object, and a component
    // added by a hook now gets its own hooks in Attach, after which the created_ test below skips
    // it.
    obj->dormant_ = false;
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < obj->components_.size(); ++i) {
      Component& c = *obj->components_[i];
      if (c.created_ || c.destroyed_) continue;
      RunCreated(c);
      SyncEnabledHook(c);
    }
  }
}

// Lists parents before their descendants: a root with children A and B, and C below A, gives root,
// A, C, B. DestroyNow frees objects in the reverse of this order.
void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (size_t i = 0; i < root.transform_.children_.size(); ++i)
    CollectSubtree(root.transform_.children_[i]->Object(), out);
}

void World::RegisterComponent(Component& c) {
  c.slot_ = components_.size();
  components_.push_back(&c);
  if (c.takesUpdate_) {
    c.updateSlot_ = updaters_.size();
    updaters_.push_back(&c);
  }
  if (c.takesLateUpdate_) {
    c.lateSlot_ = lateUpdaters_.size();
    lateUpdaters_.push_back(&c);
  }
}

void World::UnregisterComponent(Component& c) {
  // The stored slots spare a search. Entries are nulled and not erased, as a phase loop may be
  // standing in the same list.
  components_[c.slot_] = nullptr;
  if (c.takesUpdate_) updaters_[c.updateSlot_] = nullptr;
  if (c.takesLateUpdate_) lateUpdaters_[c.lateSlot_] = nullptr;
  entriesRemoved_ = true;
}

void World::RunCreated(Component& c) {
  // Set before the hook, since IsActiveAndEnabled needs it: a SetEnabled inside OnCreated then
  // takes effect at once.
  c.created_ = true;
  Guarded(c, "OnCreated", [&] { c.OnCreated(); });
}

// A hook may change the state of its own object while it is being created or enabled, so the
// enabled and disabled hooks check what was delivered rather than trusting their callers.
void World::RunEnabled(Component& c) {
  if (c.enabledHookRan_) return;
  // Set first, so a hook that disables its own component still gets OnDisabled.
  c.enabledHookRan_ = true;
  Guarded(c, "OnEnabled", [&] { c.OnEnabled(); });
  // Queued even if the hook has just disabled the component: RunStartPhase drops the entry if it
  // is still disabled then, and the next enable queues it again.
  if (!c.started_) QueueStart(c);
}

void World::RunDisabled(Component& c) {
  if (!c.enabledHookRan_) return;
  c.enabledHookRan_ = false;
  Guarded(c, "OnDisabled", [&] { c.OnDisabled(); });
}

void World::SyncEnabledHook(Component& c) {
  if (c.IsActiveAndEnabled() && !c.ending_) RunEnabled(c);
  else RunDisabled(c);
}

void World::QueueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.emplace_back(c);
}

void World::SetActive(SceneObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  Transform* parent = object.transform_.parent_;
  // Under an inactive parent the effective state stays false, so only activeSelf_ changes and no
  // hook runs until the parent is activated.
  RefreshActive(object, parent ? parent->Object().activeInHierarchy_ : true);
}

void World::RefreshActive(SceneObject& object, bool parentActive) {
  const bool now = parentActive && object.activeSelf_;
  if (now == object.activeInHierarchy_) return;
  // Every flag of the subtree changes before any hook runs, so hooks see the final state.
  // The changed objects sit in walk_ from `base` on; a hook may refresh another subtree,
  // which lists its objects after ours and removes them again, so ours are read by index.
  // Each component is brought to the state of its object as it is when its turn comes, so a
  // hook that flips its own object or a sibling leaves nothing unpaired.
  const size_t base = walk_.size();
  CollectChanged(object, parentActive);
  const size_t end = walk_.size();
  for (size_t k = base; k < end; ++k) {
    SceneObject* o = walk_[k];
    if (o->dormant_ || !o->IsAlive()) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.created_ || c.destroyed_) continue;
      SyncEnabledHook(c);
      if (!o->activeInHierarchy_) routines_->StopHostedBy(c);
    }
  }
  // A nested refresh has already cut the list back to `end`: with three objects of ours at 0 to 2,
  // its own start at 3 and are gone again.
  walk_.resize(base);
}

void World::CollectChanged(SceneObject& object, bool parentActive) {
  const bool state = parentActive && object.activeSelf_;
  // A child whose effective state stays the same ends the walk of its branch: activating P with
  // child A on and child B off lists P and A, and nothing from B down.
  if (state == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = state;
  walk_.push_back(&object);
  for (Transform* child : object.transform_.children_) CollectChanged(child->Object(), state);
}

void World::SetComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // Not only when the object is active: a disabled hook of its deactivation may disable a
  // sibling whose own disabled hook is still to come.
  if (c.created_ && !c.destroyed_) SyncEnabledHook(c);
}

void World::Reparent(SceneObject& object, SceneObject* newParent) {
  // Taken before the links change: the scene is found through the root, and a detached object has
  // none of its own yet. An object moved to the top stays in this scene.
  Scene* scene = &object.GetScene();
  Transform& t = object.transform_;
  if (t.parent_) {
    t.DetachFromParent();
  } else {
    std::erase(scene->roots_, &object);
    object.scene_ = nullptr;
  }
  if (newParent) {
    t.parent_ = &newParent->transform_;
    newParent->transform_.children_.push_back(&t);
  } else {
    object.scene_ = scene;
    scene->roots_.push_back(&object);
  }
  t.dirty_ = false;
  t.MarkDirty();
  RefreshActive(object, newParent ? newParent->activeInHierarchy_ : true);
}

void World::Destroy(SceneObject& object) {
  if (object.pendingDestroy_ || !object.IsAlive()) return;
  object.pendingDestroy_ = true;
  destroyObjects_.emplace_back(object);
}

void World::Destroy(Component& component) {
  if (component.destroyed_) return;
  // A component may be queued twice; the second entry's handle is missing by the time it is
  // reached.
  destroyComponents_.emplace_back(component);
}

void World::DestroyImmediate(SceneObject& object) {
  if (object.IsAlive()) DestroyNow(object);
}

void World::DestroyNow(SceneObject& root) {
  // The list of the last destroy, reused; a destroy nested in a hook below finds it taken and
  // makes its own.
  std::vector<SceneObject*> tree = std::move(destroyed_);
  tree.clear();
  CollectSubtree(root, tree);
  // Disabled hooks go to the whole tree before the first OnDestroyed, so they still find its
  // objects alive.
  for (SceneObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.destroyed_) RunDisabled(c);
    }
  }
  for (SceneObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.destroyed_) EndComponent(c);
    }
    o->MarkDestroyed();
  }
  // The hooks above may have edited the tree: objects they put below it go with it, and
  // objects they moved out of it are still destroyed, cut loose from where they are now.
  for (SceneObject* o : tree)
    while (SceneObject* added = FirstLiveChild(*o)) DestroyNow(*added);
  // Children before parents, so no transform outlives the one it points at.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    SceneObject& o = **it;
    Transform& t = o.transform_;
    // Detaching matters where the parent stays behind: for the root, and for an object a hook
    // moved under a live one. A root that a hook added has a dead parent but must still leave its
    // child list, which the loop above scans again.
    if (t.parent_ && (&o == &root || t.parent_->Object().IsAlive())) t.DetachFromParent();
    else if (!t.parent_ && o.scene_) std::erase(o.scene_->roots_, &o);
    objects_[o.slot_].reset();
  }
  entriesRemoved_ = true;
  tree.clear();
  if (tree.capacity() > destroyed_.capacity()) destroyed_ = std::move(tree);
}

SceneObject* World::FirstLiveChild(SceneObject& object) {
  for (Transform* child : object.transform_.children_)
    if (child->Object().IsAlive()) return &child->Object();
  return nullptr;
}

void World::EndComponent(Component& c) {
  // Catches a component enabled again, or added, by the disabled hooks of its tree.
  RunDisabled(c);
  c.ending_ = true;
  routines_->StopHostedBy(c);
  calls_->CancelAllOf(c);
  // A component whose OnCreated never ran, as on a dormant object, gets no OnDestroyed either. The
  // destroyed marks follow the hook, so handles to the component still work inside it.
  if (c.created_) Guarded(c, "OnDestroyed", [&] { c.OnDestroyed(); });
  c.destroyed_ = true;
  // GetComponent now passes over this component, so lookups cached with the old stamp must lapse.
  c.owner_->componentsStamp_ = nextComponentsStamp_++;
  c.MarkDestroyed();
  UnregisterComponent(c);
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  SceneObject& o = *c.owner_;
  EndComponent(c);
  // This frees c, so nothing may touch it afterwards.
  std::erase_if(o.components_, [&](const auto& p) { return p.get() == &c; });
}

// ---------------------------------------------------------------- the frame

void World::Tick(float realDelta) {
  // The order matters to scripts: Start comes before the first Update, LateUpdate sees what
  // updates, routines, delayed calls and tweens did in this frame, and objects queued for
  // destruction are still there for audio and drawing.
  time_->Advance(realDelta);
  input_->BeginFrame();
  RunStartPhase();
  UISystem::Of(*this).Tick(*this);
  physics_->Step();
  RunUpdatePhase(false);
  routines_->Tick();
  calls_->Tick();
  tweens_->Tick();
  RunUpdatePhase(true);
  AudioSystem::Of(*this).Tick(realDelta);
  if (render_) render_(*this);
  EndOfFrame();
}

void World::Run(int frames, float step) {
  for (int i = 0; i < frames; ++i) Tick(step);
}

void World::RunFor(double seconds, float step) {
  // The half step absorbs rounding: with 1 second, a step of 0.25 and the clock at 0, the end is
  // 0.875, so a tick starts at 0.75 but not at a clock slightly below 1.
  const double end = time_->RealTime() + seconds - step * 0.5;
  while (time_->RealTime() < end) Tick(step);
}

void World::RunStartPhase() {
  // Components queued by a Start hook land in the other list and wait for the next frame.
  startBatch_.swap(startQueue_);
  for (const Handle<Component>& h : startBatch_) {
    Component* c = h.Lock();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
  startBatch_.clear();
}

void World::RunUpdatePhase(bool late) {
  const std::vector<Component*>& takers = late ? lateUpdaters_ : updaters_;
  const size_t n = takers.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = takers[i];
    if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
    if (late) Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    else Guarded(*c, "Update", [&] { c->Update(); });
  }
}

void World::EndOfFrame() {
  // Index loops: destroy hooks may queue more destruction.
  for (size_t i = 0; i < destroyComponents_.size(); ++i)
    if (Component* c = destroyComponents_[i].Lock()) DestroyComponentNow(*c);
  destroyComponents_.clear();
  // The component queue is done by now, so a component queued by a hook in this loop waits for the
  // next frame's end, while an object queued here still goes in this pass.
  for (size_t i = 0; i < destroyObjects_.size(); ++i)
    if (SceneObject* o = destroyObjects_[i].Lock()) DestroyNow(*o);
  destroyObjects_.clear();
  scenes_->ApplyPendingLoad();

  // Slots must equal positions again before the next removal: [A, empty, C] becomes [A, C] and C's
  // slot goes from 2 to 1. Running after the scene load closes the gaps left by that as well.
  if (entriesRemoved_) {
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    std::erase(updaters_, nullptr);
    for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateSlot_ = i;
    std::erase(lateUpdaters_, nullptr);
    for (size_t i = 0; i < lateUpdaters_.size(); ++i) lateUpdaters_[i]->lateSlot_ = i;
    std::erase_if(objects_, [](const auto& p) { return !p; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    entriesRemoved_ = false;
  }
}

// ---------------------------------------------------------------- application events

void World::SendApplicationPause(bool paused) {
  // The size is read anew each time, so components added by these hooks are told as well. Disabled
  // and inactive ones are included; those not yet created are not.
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->created_)
      Guarded(*c, "OnApplicationPaused", [&] { c->OnApplicationPaused(paused); });
}

void World::SendApplicationFocus(bool focused) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->created_)
      Guarded(*c, "OnApplicationFocused", [&] { c->OnApplicationFocused(focused); });
}

void World::SendApplicationQuit() {
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->created_)
      Guarded(*c, "OnApplicationQuitting", [&] { c->OnApplicationQuitting(); });
}

void World::ReportHookFailure(Component& c, const char* hookName, const char* what) {
  log_->Error(std::string(c.TypeName()) + "." + hookName + ": " + what, c.owner_->Name());
}

// ---------------------------------------------------------------- SceneObject, Component

SceneObject::SceneObject(class World& world, std::string name, uint64_t id)
    : world_(world), id_(id), name_(std::move(name)), transform_(*this), componentsStamp_(world.nextComponentsStamp_++) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) { world_.SetActive(*this, active); }

void SceneObject::SetLayer(int layer) {
  // Layers run from 0 to 31: -1 becomes 0 and 40 becomes 31.
  const int clamped = std::clamp(layer, 0, 31);
  if (clamped == layer_) return;
  layer_ = clamped;
  world_.Physics().MarkMoved(transform_);
}

Scene& SceneObject::GetScene() const {
  const SceneObject* root = this;
  while (root->transform_.Parent()) root = &root->transform_.Parent()->Object();
  return *root->scene_;
}

void SceneObject::Attach(std::unique_ptr<Component> owned) {
  Component& c = *owned;
  c.owner_ = this;
  c.world_ = &world_;
  components_.push_back(std::move(owned));
  // Listed, stamped and registered before the hooks, so OnCreated can already find the component
  // with GetComponent.
  componentsStamp_ = world_.nextComponentsStamp_++;
  world_.RegisterComponent(c);
  if (dormant_) return;
  world_.RunCreated(c);
  if (!c.destroyed_) world_.SyncEnabledHook(c);
}

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) { owner_->World().SetComponentEnabled(*this, enabled); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && created_ && !destroyed_ && owner_->activeInHierarchy_ && !owner_->dormant_;
}

size_t World::NextPerWorldIndex() {
  // Shared by all worlds of the process, unlike the world's own counters, hence atomic; numbers
  // start at 0 and each is handed out once.
  static std::atomic<size_t> next{0};
  return next++;
}

// Kept once found: delayed calls ask it on every schedule.
const TypeInfo* Component::FindType() const {
  // typeid on the object gives its most derived type. A miss stores null, so the next Type call
  // searches again.
  type_ = world_->Types().Find(std::type_index(typeid(*this)));
  return type_;
}

std::string_view Component::TypeName() const {
  if (const TypeInfo* t = Type()) return t->name;
  return typeid(*this).name();
}

}  // namespace engine
