// The one form of every fault message about a misconfigured component: its type, the path of
// its object in the scene and what is wrong, so a log line says which template to fix:
//
//   Jumpable on 'Racer/Body': _collider is not set
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Component;
class SceneObject;

// "Root/Child/Object": the names from the scene root down to `object`.
std::string ObjectPath(const SceneObject& object);

std::string ComponentFault(const Component& component, std::string_view what);

}  // namespace engine
