/*
 * Fills a registry with the engine's built-in types, passing it in turn to the three colliders and
 * to the render and animation, UI and audio groups.
 */
#include "engine/engine_types.h"

#include "engine/audio/audio_types.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
  Collider::Register(types);
  BoxCollider::Register(types);
  SphereCollider::Register(types);
  RegisterRenderAndAnimationTypes(types);
  RegisterUITypes(types);
  RegisterAudioTypes(types);
}

}  // namespace engine
