// Registers the engine's render models and animation components with the content system:
// Colored, Renderer, MeshRenderer, Sprite, SpriteRenderer, TextElement, TextLabel, the
// animation clip records, AnimatorController, Animator and ClipAnimation.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterRenderAndAnimationTypes(TypeRegistry& types);

}  // namespace engine
