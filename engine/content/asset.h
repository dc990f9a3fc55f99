// Base of data assets: designer-made objects loaded once, on first use, and shared by every
// holder for the whole run.
#pragma once

#include <string>

#include "engine/core/life.h"

namespace engine {

class World;

class Asset : public Trackable {
 public:
  ~Asset() override = default;

  // Content path without extension, such as "variables/current_level".
  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

  // The world whose content loaded this asset.
  class World& World() const { return *world_; }
  // False for an asset made in code rather than loaded.
  bool HasWorld() const { return world_ != nullptr; }
  void SetWorld(class World& world) { world_ = &world; }

  // Runs once, after the loader has set the designer fields.
  virtual void OnAfterLoad() {}

 private:
  std::string path_;
  class World* world_ = nullptr;
};

}  // namespace engine
