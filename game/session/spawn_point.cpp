/*
 * Publishes the object it sits on under a fixed racer id, after checking the registry and the id.
 */
#include "game/session/spawn_point.h"

#include <stdexcept>
#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/scene_object.h"

namespace GameLogic::Components {

void SpawnPoint::Register(engine::TypeRegistry& types) {
  types.Add<SpawnPoint>("SpawnPoint", "GameLogic.Components")
      .Field("_points", &SpawnPoint::_points, "the shared spawn point registry")
      .Field("_id", &SpawnPoint::_id, "the id of the racer that starts here");
}

void SpawnPoint::OnCreated() {
  const std::shared_ptr<Data::SpawnPointData>& points = _points.Value();
  if (!points)
    throw engine::MissingReferenceError("SpawnPoint on '" + Object().Name() + "': _points holds no spawn point registry");
  // SetPoint refuses a negative id as well, but its message knows only the number; testing here
  // lets the error name the scene object to correct.
  if (_id < 0)
    throw std::out_of_range("SpawnPoint on '" + Object().Name() + "': _id " + std::to_string(_id) + " is negative");
  points->SetPoint(_id, Object());
}

}  // namespace GameLogic::Components
