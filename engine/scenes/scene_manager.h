// Loaded scenes, the manifest of build indices and scene loading.
// Loading by index happens at the end of the frame and replaces every loaded scene; objects
// marked to survive loads live in a scene of their own that is never unloaded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenes/scene.h"

namespace engine {

class World;
class SceneObject;

class SceneManager {
 public:
  // Fills `scene` with the content of build index `index`; false when it could not.
  using Builder = std::function<bool(World& world, int index, Scene& scene)>;

  explicit SceneManager(World& world);
  ~SceneManager();

  // Scene names in build order, and what builds them.
  void SetManifest(std::vector<std::string> sceneNames, Builder builder);
  int SceneCount() const { return static_cast<int>(manifest_.size()); }
  const std::string& SceneName(int index) const { return manifest_.at(index); }
  int IndexOf(std::string_view name) const;

  // Requests a load of build index `index` at the end of this frame. Out-of-range indices
  // are refused with an error in the log.
  void LoadScene(int index);
  bool HasPendingLoad() const { return pendingLoad_ >= 0; }
  // How many loads have been applied: a change tells an observer that a scene was loaded
  // without a callback into it.
  uint64_t LoadCount() const { return loadCount_; }

  Scene& ActiveScene() const { return *active_; }
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  int ActiveSceneIndex() const { return active_->BuildIndex(); }

  // An empty scene made at run time; it is unloaded by the next load like any other.
  Scene& CreateScene(std::string name);
  Scene* FindScene(std::string_view name) const;
  // Moves a root object (re-rooting it first if it has a parent) into `scene`.
  void MoveObjectToScene(SceneObject& object, Scene& scene);
  // Keeps `object` (made a root if needed) alive across scene loads.
  void SurviveLoads(SceneObject& object);
  Scene& SurvivorScene() const { return *survivors_; }
  std::vector<Scene*> LoadedScenes() const;

  // Called by the world at the end of a frame.
  void ApplyPendingLoad();

 private:
  World& world_;
  std::vector<std::string> manifest_;
  Builder builder_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> survivors_;
  Scene* active_ = nullptr;
  int pendingLoad_ = -1;
  uint64_t loadCount_ = 0;
};

}  // namespace engine
