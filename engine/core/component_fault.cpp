/*
 * Builds the text of fault messages by climbing from an object to its root.
 */
#include "engine/core/component_fault.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

std::string ObjectPath(const SceneObject& object) {
  std::string path = object.Name();
  // Parents go in front: 'Body' under 'Racer' gives 'Racer/Body', a root its bare name.
  for (const Transform* up = object.GetTransform().Parent(); up; up = up->Parent())
    path = up->Object().Name() + "/" + path;
  return path;
}

std::string ComponentFault(const Component& component, std::string_view what) {
  return std::string(component.TypeName()) + " on '" + ObjectPath(component.Object()) + "': " + std::string(what);
}

}  // namespace engine
