/*
 * Keeps the loaded scenes, the active one among them, and a survivors' scene outside that list.
 * LoadScene only records a build index; ApplyPendingLoad later destroys the objects of the listed
 * scenes, makes the new scene and hands it to the builder, so a load needs SetManifest first.
 * SurviveLoads keeps an object by moving it to the survivors' scene.
 */
#include "engine/scenes/scene_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

SceneManager::SceneManager(World& world)
    : world_(world), survivors_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
  active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::SetManifest(std::vector<std::string> sceneNames, Builder builder) {
  manifest_ = std::move(sceneNames);
  builder_ = std::move(builder);
}

int SceneManager::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < manifest_.size(); ++i)
    if (manifest_[i] == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::LoadScene(int index) {
  if (index < 0 || index >= SceneCount()) {
    world_.Log().Error("Scene with build index " + std::to_string(index) +
                       " is not in the manifest (it lists " + std::to_string(SceneCount()) + " scenes)");
    return;
  }
  // A second request made before the load is applied replaces the first.
  pendingLoad_ = index;
}

Scene& SceneManager::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), -1));
  return *scenes_.back();
}

// With duplicate names the earliest scene in the list wins; the survivors' scene is not searched.
Scene* SceneManager::FindScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

void SceneManager::MoveObjectToScene(SceneObject& object, Scene& scene) {
  // Scenes list root objects, so a child leaves its parent before it moves.
  if (object.GetTransform().Parent()) object.GetTransform().SetParent(nullptr, true);
  if (object.scene_ == &scene) return;
  std::erase(object.scene_->roots_, &object);
  object.scene_ = &scene;
  scene.roots_.push_back(&object);
}

void SceneManager::SurviveLoads(SceneObject& object) { MoveObjectToScene(object, *survivors_); }

void SceneManager::ApplyPendingLoad() {
  if (pendingLoad_ < 0) return;
  const int index = pendingLoad_;
  // Cleared before hooks and the builder run, so a load they request stays pending for the next
  // call.
  pendingLoad_ = -1;
  // Unload every loaded scene; objects moved to the survivors' scene are not among them.
  // Destroyed hooks may create objects, even scenes, as this runs: those go too, so passes
  // repeat until every scene is empty, and an index loop survives the scene list growing.
  for (bool allEmpty = false; !allEmpty;) {
    allEmpty = true;
    for (size_t i = 0; i < scenes_.size(); ++i)
      while (!scenes_[i]->roots_.empty()) {
        allEmpty = false;
        // The loop relies on DestroyNow taking the object out of roots_.
        world_.DestroyNow(*scenes_[i]->roots_.back());
      }
  }
  // Pointers and references to the old scenes, such as those from FindScene, end here.
  scenes_.clear();
  scenes_.push_back(std::make_unique<Scene>(manifest_[index], index));
  active_ = scenes_.back().get();
  ++loadCount_;
  // A builder returning false is only logged: the new scene stays active with whatever was built.
  if (builder_ && !builder_(world_, index, *active_))
    world_.Log().Error("Scene \"" + manifest_[index] + "\" could not be loaded");
}

}  // namespace engine
