// A scene: a named set of root objects. Loaded from the manifest by build index, or created
// empty at run time (build index -1).
#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  const std::vector<SceneObject*>& Roots() const { return roots_; }

 private:
  friend class World;
  friend class SceneManager;
  std::string name_;
  int buildIndex_;
  std::vector<SceneObject*> roots_;
};

}  // namespace engine
