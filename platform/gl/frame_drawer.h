// Draws one frame of a world with the GL renderer, in this order: the scene through the first
// camera of the world's render list (its field of view, clip planes and clear colour), every
// mesh renderer in its colour ("_Color" of its property block, else its base colour) and, with
// an "_Outline", outlined; the sprite renderers and the texts outside any canvas as pictures
// facing the camera, behind whatever mesh stands nearer (the flags and place numbers over the
// racers); the UI of every shown canvas in draw order; then, when an ad mediation is
// attached, the banner strip and the full-screen ad over everything. Without a camera only the
// UI is drawn, over the default sky.
//
// A mesh renderer's mesh is a content path without extension: "models/racer_coral" is the file
// models/racer_coral.glb of the content directory. Meshes and images are read and uploaded once,
// on first use; a mesh that cannot be read is reported in the world's log once and not drawn.
// Nothing here walks the scene (the render list and the UI system keep what is shown), and a
// steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/text_layout.h"
#include "platform/gl/ad_layout.h"
#include "platform/gl/gl_renderer.h"

namespace engine {
class FileSystem;
class Font;
class MeshRenderer;
class SpriteRenderer;
class Texture;
class Transform;
class World;
}  // namespace engine

namespace sdk {
class SimulatedAdMediation;
}

namespace platform {

class FrameDrawer {
 public:
  // Meshes are read through `files` below `contentDirectory` (and never from outside it).
  FrameDrawer(GlRenderer& renderer, const engine::FileSystem& files, std::string contentDirectory = "content");
  ~FrameDrawer();
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;

  // The ads to draw over the game (nullptr: none); it must outlive this drawer or be detached.
  void SetAdMediation(const sdk::SimulatedAdMediation* ads) { ads_ = ads; }

  // Meshes the last frame drew: those whose bounds reach into the camera's view.
  int MeshesDrawn() const { return meshesDrawn_; }

  // Draws `world` into the current framebuffer of `width` x `height` pixels; nothing when either
  // is zero (a minimised window).
  void Draw(engine::World& world, int width, int height);

 private:
  struct CachedMesh {
    GlMesh mesh;
    glm::vec3 centre{0.0f};  // of the model's bounds, in model space
    float radius = 0.0f;     // reaches every vertex from the centre
    bool usable = false;
  };
  struct CachedTexture {
    engine::Handle<const engine::Texture> source;
    GlTexture texture;
  };
  struct CachedFont {
    engine::Handle<const engine::Font> source;
    uint64_t version = 0;
    GlTexture texture;
  };

  void DrawScene(engine::World& world, int width, int height);
  void DrawUI(engine::World& world);
  void DrawAds(engine::World& world, int width, int height);
  // Lays `text` out in `box` with the ads' font, centred, and queues its glyphs.
  void DrawText(engine::World& world, const char* text, float size, const PixelRect& box, glm::vec4 color);

  // Where a picture facing the camera stands on screen.
  struct Billboard {
    bool inFront = false;  // beyond the near plane
    glm::vec2 centre{0.0f};
    float depth = 0.0f;                   // clip space
    glm::vec2 pixelsPerImagePixel{0.0f};  // screen pixels per pixel of the picture
  };
  Billboard Place(const engine::Transform& transform, float nearClip, float pixelsPerUnit, int width, int height) const;

  const CachedMesh& Mesh(engine::World& world, const engine::MeshRenderer& renderer);
  const GlTexture* Texture(const engine::Texture* texture);
  const GlTexture* FontTexture(const engine::Font& font);
  // The image a sprite cuts its picture from, looked up in content once.
  const engine::Texture* SpriteImage(engine::World& world, const std::string& atlas);
  engine::Font* AdFont(engine::World& world);

  GlRenderer& renderer_;
  const engine::FileSystem& files_;
  std::string contentDirectory_;
  const sdk::SimulatedAdMediation* ads_ = nullptr;
  uint64_t serial_;
  std::vector<CachedMesh> meshes_;                    // never shrunk: renderers keep indices
  std::unordered_map<std::string, int> meshIndex_;  // by path, for a renderer's first frame
  std::unordered_map<const engine::Texture*, CachedTexture> textures_;
  std::unordered_map<const engine::Font*, CachedFont> fonts_;
  struct SpriteImageEntry {
    engine::Handle<const engine::Texture> image;
    bool looked = false;
  };
  std::unordered_map<std::string, SpriteImageEntry> spriteImages_;
  engine::Handle<engine::Font> adFont_;
  bool adFontLooked_ = false;
  engine::TextLayout adText_;
  std::vector<const engine::SpriteRenderer*> sprites_;  // this frame's, drawn after the meshes
  glm::mat4 viewProjection_{1.0f};
  int meshesDrawn_ = 0;
};

}  // namespace platform
