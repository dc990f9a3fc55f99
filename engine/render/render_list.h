// What a front end draws, kept up to date as components are enabled and disabled (as
// colliders are with physics), so drawing never walks the scene: the enabled cameras,
// renderers and texts outside any canvas (drawn in the scene) of one world, in the order they
// were enabled. Removal swaps the last entry in, so the lists are unordered beyond that.
#pragma once

#include <vector>

namespace engine {

class Camera;
class Renderer;
class TextGraphic;
class World;

class RenderList {
 public:
  static RenderList& Of(World& world);

  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Renderer*>& Renderers() const { return renderers_; }
  const std::vector<TextGraphic*>& Texts() const { return texts_; }

  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(TextGraphic& text);
  void Remove(TextGraphic& text);

 private:
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<TextGraphic*> texts_;
};

}  // namespace engine
