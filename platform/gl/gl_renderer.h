// Draws a frame with OpenGL (3.3 core on the desktop, ES 3.0 in the browser): meshes lit by one
// directional light with soft ambient and fog toward the horizon, outlines as inverted hulls,
// then screen-space quads (UI, sprites, glyphs) batched into one vertex list per texture. The
// meshes of a frame are gathered and drawn together, every object of one model in one instanced
// draw (a track is dozens of the same few tiles), before the first quad.
// Needs a current GL context for its whole life. Buffers are kept between frames, so a steady
// frame allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/gl/mesh_data.h"
#include "platform/gl/shader_source.h"

namespace platform {

// A mesh in GL buffers.
struct GlMesh {
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  unsigned instanceBuffer = 0;  // the frame's objects of this model
  int indexCount = 0;
};

struct GlTexture {
  unsigned id = 0;
  int width = 0;
  int height = 0;
  bool coverageOnly = false;  // one channel: a font atlas's coverage
};

struct SceneLighting {
  glm::vec3 lightDirection{-0.35f, -0.8f, 0.45f};  // toward where the light goes
  glm::vec3 fogColor{0.85f, 0.92f, 1.0f};
  float fogStart = 25.0f;
  float fogEnd = 70.0f;
};

struct FlatVertex {
  glm::vec2 position;  // pixels, origin at the top left
  glm::vec2 uv;
  glm::vec4 color;
  float depth = 0.0f;  // of a picture in the scene: its depth in clip space, -1 near to 1 far
};

class GlRenderer {
 public:
  explicit GlRenderer(GlTarget target);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  GlMesh Upload(const MeshData& mesh);
  void Release(GlMesh& mesh);
  // RGBA8 pixels, rows from the top; coverage-only textures take one byte per pixel.
  GlTexture UploadTexture(int width, int height, std::span<const uint8_t> pixels, bool coverageOnly);
  // Replaces a texture's pixels (and size) in place, keeping its kind.
  void UpdateTexture(GlTexture& texture, int width, int height, std::span<const uint8_t> pixels);
  void Release(GlTexture& texture);

  // Clears the frame and sets the camera for the meshes that follow. A view and projection that
  // mirror the world (a left-handed one, as the game's) flip which winding faces the camera.
  void BeginFrame(int width, int height, glm::vec4 clear, const glm::mat4& view, const glm::mat4& projection,
                  const SceneLighting& lighting);
  // `tint` multiplies the mesh's colours; an outline of width > 0 (model units) is drawn round it.
  // The mesh must stay uploaded until the frame ends.
  void DrawMesh(const GlMesh& mesh, const glm::mat4& model, glm::vec4 tint, float outline = 0.0f);
  // Screen-space quads over the scene, drawn in the order given; `texture` null for plain colour.
  void DrawQuad(const GlTexture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                glm::vec4 color);
  // A screen-space quad in the scene at `depth` (clip space, as FlatVertex::depth): hidden where
  // the meshes drawn before it are nearer.
  void DrawSceneQuad(const GlTexture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                     glm::vec4 color, float depth);
  // One screen-space triangle, batched with the quads.
  void DrawTriangle(const GlTexture* texture, const FlatVertex& a, const FlatVertex& b, const FlatVertex& c);
  // Draws the quads queued since BeginFrame.
  void EndFrame();

  // The frame's pixels as RGBA8, rows from the top.
  std::vector<uint8_t> ReadPixels() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  struct Program;
  struct MeshUniforms;
  struct FlatUniforms;
  // One object's part of an instanced draw, as the vertex shader reads it.
  struct Instance {
    glm::mat4 model;
    glm::vec4 tint;
    float outline;
  };
  struct QueuedMesh {
    GlMesh mesh;
    Instance instance;
  };
  void FlushMeshes();
  void FlushQuads();
  // Starts or continues the batch of `texture`, tested against the scene's depth or over it.
  void Batch(const GlTexture* texture, bool inScene);
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, float depth);

  std::unique_ptr<Program> mesh_;
  std::unique_ptr<Program> flat_;
  std::unique_ptr<MeshUniforms> meshUniforms_;
  std::unique_ptr<FlatUniforms> flatUniforms_;
  unsigned flatArray_ = 0;
  unsigned flatBuffer_ = 0;
  unsigned whiteTexture_ = 0;
  std::vector<QueuedMesh> meshes_;
  std::vector<Instance> instances_;
  std::vector<FlatVertex> quads_;
  const GlTexture* quadTexture_ = nullptr;
  bool quadsInScene_ = false;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform
