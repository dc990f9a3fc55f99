/*
 * Describes the camera's fields to the type registry and keeps the world's RenderList in step with
 * the component's state. The list holds plain pointers, so each Add on enabling relies on the
 * matching Remove on disabling.
 */
#include "engine/render/camera.h"

#include "engine/content/type_builder.h"
#include "engine/render/render_list.h"

namespace engine {

void Camera::Register(TypeRegistry& types) {
  types.Add<Camera>("Camera", "Engine.Render")
      .Field("fieldOfView", &Camera::fieldOfView_, "vertical field of view in degrees", 10.0f, 120.0f)
      .Field("nearClip", &Camera::nearClip_, "nearest distance drawn", 0.01f, 10.0f)
      .Field("farClip", &Camera::farClip_, "farthest distance drawn", 1.0f, 10000.0f)
      .Field("clearColor", &Camera::clearColor_, "the colour behind everything");
}

void Camera::OnEnabled() { RenderList::Of(World()).Add(*this); }
void Camera::OnDisabled() { RenderList::Of(World()).Remove(*this); }

}  // namespace engine
