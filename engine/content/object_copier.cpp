/*
 * Copies an object tree in two passes. CopyObject first builds the objects and components, parents
 * before children, recording each copied source with its copy in map_ and the component pairs in
 * components_. Copy then fills the fields, passing itself as the context so that references go
 * through Remap. Fields wait for the whole tree because a reference may point at an object built
 * later.
 */
#include "engine/content/object_copier.h"

#include <typeindex>
#include <typeinfo>

#include "engine/content/field_io.h"
#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

SceneObject& ObjectCopier::Copy(SceneObject& source, Transform* parent) {
  SceneObject& root = CopyObject(source, parent);
  for (const auto& [from, to] : components_) {
    // Find is dereferenced unchecked because CopyObject lists a pair only after finding the
    // component's type in the same registry.
    const TypeInfo& type = *Types().Find(std::type_index(typeid(*from)));
    CopyFields(type, type.fromTrackable(*from), type.fromTrackable(*to), *this);
  }
  return root;
}

SceneObject& ObjectCopier::CopyObject(SceneObject& source, Transform* parent) {
  SceneObject& copy = world_.CreateDormantObject(source.Name(), parent);
  map_[&source] = &copy;
  copy.SetActive(source.ActiveSelf());
  copy.SetLayer(source.Layer());
  const Transform& from = source.GetTransform();
  Transform& to = copy.GetTransform();
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
  // Index loops: nothing runs hooks here, but the lists are the live ones of the source.
  for (size_t i = 0; i < source.Components().size(); ++i) {
    Component& c = *source.Components()[i];
    if (c.IsDestroyed()) continue;
    const TypeInfo* type = Types().Find(std::type_index(typeid(c)));
    if (!type || !type->addComponent) {
      world_.Log().Warning("Copy leaves out a component of unregistered type " + std::string(c.TypeName()),
                           source.Name());
      continue;
    }
    Component& added = type->addComponent(copy);
    if (!c.Enabled()) added.SetEnabled(false);
    map_[&c] = &added;
    components_.emplace_back(&c, &added);
  }
  for (size_t i = 0; i < from.Children().size(); ++i) CopyObject(from.Children()[i]->Object(), &to);
  return copy;
}

Trackable* ObjectCopier::Remap(Trackable* target) {
  // Null, a target outside the copied tree and a component that was left out are not in map_, so
  // they come back unchanged.
  auto it = map_.find(target);
  return it == map_.end() ? target : it->second;
}

}  // namespace engine
