// Registers the engine's render models and animation components with the content system:
// Colored, Renderer, MeshRenderer, Sprite, SpriteRenderer, Texture (PNG files), the animation
// clip records, AnimatorController, Animator and ClipAnimation. The texts are UI types
// (engine/ui/ui_types.h).
#pragma once

namespace engine {

class TypeRegistry;

void RegisterRenderAndAnimationTypes(TypeRegistry& types);

}  // namespace engine
