#include "engine/render/render_types.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_animation.h"
#include "engine/content/type_builder.h"
#include "engine/render/camera.h"
#include "engine/render/colored.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {

void RegisterRenderAndAnimationTypes(TypeRegistry& types) {
  // Bases before the types derived from them.
  Camera::Register(types);
  Colored::Register(types);
  Renderer::Register(types);
  MeshRenderer::Register(types);
  Sprite::Register(types);
  SpriteRenderer::Register(types);
  // Images come from PNG files ("@flags/flag_atlas.png"), never from a JSON asset.
  types.Add<Texture>("Texture", "Engine.Render").Abstract();

  // AnimatorController registers the clip, parameter and transition records it holds.
  AnimatorController::Register(types);
  Animator::Register(types);
  ClipAnimation::Register(types);
}

}  // namespace engine
