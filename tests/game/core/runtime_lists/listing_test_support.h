// A racer-like entity for the listing components' tests: a base object on the root and the
// listing component on a child, built as a template instantiation builds it.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/runtime_lists/a_runtime_list.h"

namespace GameCore::RuntimeLists {

template <class Listing, class Configure>
BaseObjects::BaseObject& ListedEntity(engine::World& world, const char* name, Configure configure) {
  engine::SceneObject& root = world.CreateDormantObject(name);
  engine::SceneObject& body = world.CreateDormantObject("Body", &root.GetTransform());
  auto& listing = body.AddComponent<Listing>();
  configure(listing);
  auto& base = root.AddComponent<BaseObjects::BaseObject>();
  base.Components().push_back(listing);
  world.Awaken(root);
  return base;
}

inline bool Lists(ARuntimeList& list, const BaseObjects::BaseObject& entity) {
  for (const auto& h : list.Objects())
    if (h.Address() == &entity) return true;
  return false;
}

}  // namespace GameCore::RuntimeLists
