// Copies a live object tree through the type registry: objects with their placement, and
// registered components with their field values, references into the source tree remapped
// into the copy. The copy is left dormant for the caller to awaken. Internal to engine/content.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/content/field_context.h"

namespace engine {

class Component;
class SceneObject;
class Transform;
class World;

class ObjectCopier : public CopyContext {
 public:
  ObjectCopier(World& world, const TypeRegistry& types) : CopyContext(types), world_(world) {}

  SceneObject& Copy(SceneObject& source, Transform* parent);
  Trackable* Remap(Trackable* target) override;

 private:
  SceneObject& CopyObject(SceneObject& source, Transform* parent);

  World& world_;
  std::unordered_map<const Trackable*, Trackable*> map_;
  std::vector<std::pair<Component*, Component*>> components_;
};

}  // namespace engine
