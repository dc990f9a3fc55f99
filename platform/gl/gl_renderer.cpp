/*
 * Queues meshes and flat vertices on the CPU and sends them to GL in batches, with one shader
 * program for each kind. BeginFrame empties both queues and sets the GL state and camera. DrawMesh
 * only queues; the next quad or triangle makes Batch flush the meshes, so their depth is in place
 * before pictures are tested against it. Quads gather in quads_ until the texture or the depth
 * mode changes, and EndFrame sends what is left. Uploaded meshes and textures belong to the
 * caller, who gives them back through Release.
 */
#include "platform/gl/gl_renderer.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/gl/gl_api.h"

namespace platform {

namespace {

// Returns the shader's name, or deletes it and throws with the driver's log, cut to the 1023
// characters that fit before the final zero.
GLuint Compile(GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("a shader does not compile: ") + log);
  }
  return shader;
}

}  // namespace

// Uniform locations are looked up once: a lookup by name per draw costs more than the draw.
struct GlRenderer::MeshUniforms {
  // GL gives -1 for a name the linked program does not use, and glUniform calls ignore -1, so a
  // misspelt name goes unnoticed here, as does a uniform the compiler dropped.
  GLint viewProjection, cameraPosition, lightDirection, fogColor, fogRange, outlinePass, outlineColor;
};
struct GlRenderer::FlatUniforms {
  GLint projection, texture, textureMode;
};

struct GlRenderer::Program {
  GLuint id = 0;
  GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }

  Program(GlTarget target, const char* vertex, const char* fragment) {
    const std::string header = ShaderHeader(target);
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment);
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(id, sizeof log, nullptr, log);
      // The destructor does not run for an object whose constructor throws, so the program is
      // deleted by hand.
      glDeleteProgram(id);
      throw std::runtime_error(std::string("the shaders do not link: ") + log);
    }
  }
  ~Program() { glDeleteProgram(id); }
};

// Members are built in the order the class declares them: the programs first, then the uniform
// tables, which ask the programs for their locations. Keep that order in the class.
GlRenderer::GlRenderer(GlTarget target)
    : mesh_(std::make_unique<Program>(target, kMeshVertexShader, kMeshFragmentShader)),
      flat_(std::make_unique<Program>(target, kFlatVertexShader, kFlatFragmentShader)),
      meshUniforms_(std::make_unique<MeshUniforms>(MeshUniforms{
          mesh_->Uniform("uViewProjection"), mesh_->Uniform("uCameraPosition"), mesh_->Uniform("uLightDirection"),
          mesh_->Uniform("uFogColor"), mesh_->Uniform("uFogRange"), mesh_->Uniform("uOutlinePass"),
          mesh_->Uniform("uOutlineColor")})),
      flatUniforms_(std::make_unique<FlatUniforms>(
          FlatUniforms{flat_->Uniform("uProjection"), flat_->Uniform("uTexture"), flat_->Uniform("uTextureMode")})) {
  glGenVertexArrays(1, &flatArray_);
  glGenBuffers(1, &flatBuffer_);
  // The vertex array records, for each attribute, the buffer bound to GL_ARRAY_BUFFER when
  // glVertexAttribPointer is called, so both are bound first.
  glBindVertexArray(flatArray_);
  glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, depth)));
  glBindVertexArray(0);
  // One white texel to bind when a batch has no texture, since the flat shader samples uTexture in
  // that mode too.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  quads_.reserve(6 * 512);
  meshes_.reserve(512);
  instances_.reserve(512);
}

GlRenderer::~GlRenderer() {
  glDeleteTextures(1, &whiteTexture_);
  glDeleteBuffers(1, &flatBuffer_);
  glDeleteVertexArrays(1, &flatArray_);
}

GlMesh GlRenderer::Upload(const MeshData& data) {
  GlMesh mesh;
  glGenVertexArrays(1, &mesh.vertexArray);
  glGenBuffers(1, &mesh.vertexBuffer);
  glGenBuffers(1, &mesh.indexBuffer);
  glBindVertexArray(mesh.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  // The per-object attributes, from a buffer of the mesh's own that each frame refills: the
  // same offsets every frame (a software driver builds its vertex fetch for the offsets).
  glGenBuffers(1, &mesh.instanceBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
  // The model matrix goes in as four vec4 columns at locations 3 to 6; column 2, for example, is
  // location 5 and starts 32 bytes into the matrix.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, model) + column * sizeof(glm::vec4)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, tint)));
  glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, outline)));
  for (GLuint attribute = 3; attribute <= 8; ++attribute) {
    glEnableVertexAttribArray(attribute);
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex, so an
    // object's matrix, tint and outline hold for all its vertices.
    glVertexAttribDivisor(attribute, 1);
  }
  glBindVertexArray(0);
  mesh.indexCount = static_cast<int>(data.indices.size());
  return mesh;
}

// GL ignores the name 0 in deletes, so releasing the same GlMesh again does nothing. Copies of it
// still hold the deleted names.
void GlRenderer::Release(GlMesh& mesh) {
  glDeleteBuffers(1, &mesh.instanceBuffer);
  glDeleteBuffers(1, &mesh.indexBuffer);
  glDeleteBuffers(1, &mesh.vertexBuffer);
  glDeleteVertexArrays(1, &mesh.vertexArray);
  mesh = GlMesh{};
}

// `pixels` must hold width * height bytes for a coverage texture and four times that for a colour
// one.
GlTexture GlRenderer::UploadTexture(int width, int height, std::span<const uint8_t> pixels, bool coverageOnly) {
  GlTexture texture{0, width, height, coverageOnly};
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  // GL's default expects rows to start on 4-byte boundaries: a coverage texture 5 pixels wide
  // would be read as 8 bytes per row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, coverageOnly ? GL_R8 : GL_RGBA8, width, height, 0, coverageOnly ? GL_RED : GL_RGBA,
               GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// The texture keeps its name and filter settings. Quads already queued with it but not yet flushed
// are drawn with the new pixels.
void GlRenderer::UpdateTexture(GlTexture& texture, int width, int height, std::span<const uint8_t> pixels) {
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, texture.coverageOnly ? GL_R8 : GL_RGBA8, width, height, 0,
               texture.coverageOnly ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  texture.width = width;
  texture.height = height;
}

void GlRenderer::Release(GlTexture& texture) {
  glDeleteTextures(1, &texture.id);
  texture = GlTexture{};
}

// Drops whatever is still queued without drawing it, so EndFrame has to come before the next
// BeginFrame.
void GlRenderer::BeginFrame(int width, int height, glm::vec4 clear, const glm::mat4& view,
                            const glm::mat4& projection, const SceneLighting& lighting) {
  width_ = width;
  height_ = height;
  quads_.clear();
  meshes_.clear();
  quadTexture_ = nullptr;
  quadsInScene_ = false;
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);  // a clear of the depth buffer obeys the mask
  glDepthFunc(GL_LESS);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // These three, with the depth mask and function above, undo what the last frame's FlushQuads
  // left behind.
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(mesh_->id);
  const glm::mat4 viewProjection = projection * view;
  // A right-handed camera's transform to GL's left-handed clip space reflects once; one more
  // reflection turns counter-clockwise front faces clockwise on screen.
  glFrontFace(glm::determinant(glm::mat3(viewProjection)) > 0.0f ? GL_CW : GL_CCW);
  glUniformMatrix4fv(meshUniforms_->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const glm::vec3 camera = glm::vec3(glm::inverse(view)[3]);
  glUniform3fv(meshUniforms_->cameraPosition, 1, glm::value_ptr(camera));
  const glm::vec3 light = glm::normalize(lighting.lightDirection);
  glUniform3fv(meshUniforms_->lightDirection, 1, glm::value_ptr(light));
  glUniform3fv(meshUniforms_->fogColor, 1, glm::value_ptr(lighting.fogColor));
  // The shader divides by end minus start, so the two must differ. With 25 and 70, a point 47.5
  // units from the camera gets (47.5 - 25) / 45 = 0.5, half fog.
  glUniform2f(meshUniforms_->fogRange, lighting.fogStart, lighting.fogEnd);
  glUniform4f(meshUniforms_->outlineColor, 0.1f, 0.1f, 0.14f, 1.0f);
}

// FlushMeshes sorts the queue, so the order of calls is not the order of drawing; the depth test
// settles which mesh is in front.
void GlRenderer::DrawMesh(const GlMesh& mesh, const glm::mat4& model, glm::vec4 tint, float outline) {
  meshes_.push_back({mesh, {model, tint, outline}});
}

// Draws and empties the queue, one instanced draw per model plus one for its outlines. Say a model
// has three objects with outlines 0, 0.02 and 0: sorted to 0.02, 0, 0 they give outlined = 1, so
// the hull pass draws one instance and the normal pass all three.
void GlRenderer::FlushMeshes() {
  if (meshes_.empty()) return;
  // One run per model, its outlined objects first: the outline pass draws just those.
  std::sort(meshes_.begin(), meshes_.end(), [](const QueuedMesh& a, const QueuedMesh& b) {
    if (a.mesh.vertexArray != b.mesh.vertexArray) return a.mesh.vertexArray < b.mesh.vertexArray;
    return a.instance.outline > b.instance.outline;
  });
  instances_.clear();
  // Copied after the sort, so instances_[i] belongs to meshes_[i] and a model's run is one
  // contiguous block for glBufferData.
  for (const QueuedMesh& queued : meshes_) instances_.push_back(queued.instance);
  glUseProgram(mesh_->id);
  for (size_t first = 0; first < meshes_.size();) {
    const GlMesh& mesh = meshes_[first].mesh;
    size_t end = first;
    size_t outlined = 0;
    for (; end < meshes_.size() && meshes_[end].mesh.vertexArray == mesh.vertexArray; ++end)
      outlined += meshes_[end].instance.outline > 0.0f ? 1 : 0;
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    // The run is stored from offset 0, where the attribute pointers set in Upload look for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>((end - first) * sizeof(Instance)), &instances_[first],
                 GL_STREAM_DRAW);
    glBindVertexArray(mesh.vertexArray);
    if (outlined > 0) {
      // With front faces culled, what shows of the swollen hull is its far side, which the normal
      // pass then covers except for a rim round the edge.
      glCullFace(GL_FRONT);
      glUniform1f(meshUniforms_->outlinePass, 1.0f);
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(outlined));
    }
    glCullFace(GL_BACK);
    glUniform1f(meshUniforms_->outlinePass, 0.0f);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - first));
    first = end;
  }
  glBindVertexArray(0);
  meshes_.clear();
}

// Sends the queued meshes first, then the old batch if the texture or depth mode differs. Textures
// are compared by pointer and read at flush time, so a GlTexture has to stay alive and in place
// until its batch is drawn.
void GlRenderer::Batch(const GlTexture* texture, bool inScene) {
  FlushMeshes();
  if (!quads_.empty() && (texture != quadTexture_ || inScene != quadsInScene_)) FlushQuads();
  quadTexture_ = texture;
  quadsInScene_ = inScene;
}

void GlRenderer::DrawTriangle(const GlTexture* texture, const FlatVertex& a, const FlatVertex& b, const FlatVertex& c) {
  Batch(texture, false);
  quads_.insert(quads_.end(), {a, b, c});
}

void GlRenderer::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, float depth) {
  const FlatVertex a{{min.x, min.y}, {uvMin.x, uvMin.y}, color, depth};
  const FlatVertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color, depth};
  const FlatVertex c{{max.x, max.y}, {uvMax.x, uvMax.y}, color, depth};
  const FlatVertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color, depth};
  quads_.insert(quads_.end(), {a, b, c, a, c, d});
}

void GlRenderer::DrawQuad(const GlTexture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                          glm::vec4 color) {
  Batch(texture, false);
  AddQuad(min, max, uvMin, uvMax, color, 0.0f);
}

void GlRenderer::DrawSceneQuad(const GlTexture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                               glm::vec2 uvMax, glm::vec4 color, float depth) {
  Batch(texture, true);
  AddQuad(min, max, uvMin, uvMax, color, depth);
}

void GlRenderer::FlushQuads() {
  if (quads_.empty()) return;
  // Pictures in the scene hide behind nearer meshes but leave the depth alone, so the next
  // picture is not cut by this one's transparent edge.
  if (quadsInScene_) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(flat_->id);
  // Bottom is the height and top is 0, which turns y over: in a frame 720 pixels high, y = 0 maps
  // to clip 1, the top edge, and y = 720 to -1. The shader replaces z with the vertex's depth.
  const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(width_), static_cast<float>(height_), 0.0f);
  glUniformMatrix4fv(flatUniforms_->projection, 1, GL_FALSE, glm::value_ptr(projection));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, quadTexture_ ? quadTexture_->id : whiteTexture_);
  glUniform1i(flatUniforms_->texture, 0);
  glUniform1f(flatUniforms_->textureMode, !quadTexture_ ? 0.0f : quadTexture_->coverageOnly ? 2.0f : 1.0f);
  glBindVertexArray(flatArray_);
  glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(FlatVertex)), quads_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads_.size()));
  glBindVertexArray(0);
  quads_.clear();
}

// Meshes go first, for a frame in which no quad came to push them out.
void GlRenderer::EndFrame() {
  FlushMeshes();
  FlushQuads();
}

// Uses the size given to the last BeginFrame and sees only what has been flushed, so EndFrame
// comes first.
std::vector<uint8_t> GlRenderer::ReadPixels() const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom.
  const size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(pixels.begin() + static_cast<long>(y * row), pixels.begin() + static_cast<long>((y + 1) * row),
                     pixels.begin() + static_cast<long>((height_ - 1 - y) * row));
  return pixels;
}

}  // namespace platform
