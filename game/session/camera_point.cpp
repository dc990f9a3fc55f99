/*
 * Publishes the component's own scene object through a shared variable at creation, so readers of
 * that variable need no direct link to the object.
 */
#include "game/session/camera_point.h"

#include "engine/content/type_builder.h"
#include "engine/core/scene_object.h"

namespace GameLogic::Components {

void CameraPoint::Register(engine::TypeRegistry& types) {
  types.Add<CameraPoint>("CameraPoint", "GameLogic.Components")
      .Field("_transformRef", &CameraPoint::_transformRef, "the shared camera point this object becomes");
}

void CameraPoint::OnCreated() { _transformRef.SetValue(Object()); }

}  // namespace GameLogic::Components
