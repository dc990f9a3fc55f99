/*
 * Flattens a glTF scene into a single vertex and index list. LoadGlbMesh has tinygltf parse the
 * bytes, then AddNode walks down from each root node of the scene, multiplying transforms on the
 * way, and hands the primitives to AddPrimitive, which appends to one shared MeshData. References
 * between parts of the model go through at(), whose out_of_range LoadGlbMesh turns into a
 * MeshLoadError. ReadVec3 and ReadIndex compare byte ranges with the buffer's size before they
 * copy.
 */
#include "platform/gl/gltf_mesh_loader.h"

// The models have no images: keep tinygltf off stb entirely, so the loader builds the same for
// the browser.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <cstring>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

namespace platform {

namespace {

[[noreturn]] void Fail(std::string_view source, const std::string& reason) {
  throw MeshLoadError(std::string(source) + ": " + reason);
}

// A node carries either a full matrix, column by column as glm stores it, or separate parts that
// combine as translation * rotation * scale, so a point is scaled first and moved last. A part not
// given changes nothing.
glm::mat4 LocalMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    glm::mat4 m;
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
    return m;
  }
  glm::mat4 m(1.0f);
  if (node.translation.size() == 3)
    m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
  // glTF stores a quaternion as x, y, z, w but this glm constructor takes w first, hence element 3
  // in front.
  if (node.rotation.size() == 4)
    m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                  static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

// Reads element `i` of a float VEC3 accessor.
glm::vec3 ReadVec3(const tinygltf::Model& model, const tinygltf::Accessor& accessor, size_t i,
                   std::string_view source) {
  if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || accessor.type != TINYGLTF_TYPE_VEC3)
    Fail(source, "a vertex attribute is not three floats");
  // A missing buffer view is -1, which the cast turns into a huge index, so at() throws.
  const tinygltf::BufferView& view = model.bufferViews.at(static_cast<size_t>(accessor.bufferView));
  const tinygltf::Buffer& buffer = model.buffers.at(static_cast<size_t>(view.buffer));
  // Stride 0 means tightly packed, 12 bytes. With a stride of 24, offsets of 100 and 12 and i = 2,
  // the element starts at byte 160 and needs a buffer of at least 172.
  const size_t stride = view.byteStride ? view.byteStride : sizeof(float) * 3;
  const size_t at = view.byteOffset + accessor.byteOffset + i * stride;
  if (at + sizeof(float) * 3 > buffer.data.size()) Fail(source, "a vertex attribute runs past its buffer");
  glm::vec3 v;
  std::memcpy(&v, buffer.data.data() + at, sizeof v);
  return v;
}

uint32_t ReadIndex(const tinygltf::Model& model, const tinygltf::Accessor& accessor, size_t i,
                   std::string_view source) {
  const tinygltf::BufferView& view = model.bufferViews.at(static_cast<size_t>(accessor.bufferView));
  const tinygltf::Buffer& buffer = model.buffers.at(static_cast<size_t>(view.buffer));
  const size_t size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
  const size_t at = view.byteOffset + accessor.byteOffset + i * (view.byteStride ? view.byteStride : size);
  if (at + size > buffer.data.size()) Fail(source, "an index runs past its buffer");
  // The address need not suit a wider integer's alignment, hence the memcpy calls below.
  const unsigned char* p = buffer.data.data() + at;
  switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t v; std::memcpy(&v, p, 2); return v; }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32_t v; std::memcpy(&v, p, 4); return v; }
    default: Fail(source, "indices are not unsigned integers");
  }
}

void AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const glm::mat4& toModel,
                  MeshData& mesh, std::string_view source) {
  if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) return;  // points and lines: not drawn
  const auto position = primitive.attributes.find("POSITION");
  if (position == primitive.attributes.end()) Fail(source, "a primitive has no positions");
  const tinygltf::Accessor& positions = model.accessors.at(static_cast<size_t>(position->second));
  const auto normal = primitive.attributes.find("NORMAL");
  const tinygltf::Accessor* normals =
      normal == primitive.attributes.end() ? nullptr : &model.accessors.at(static_cast<size_t>(normal->second));

  glm::vec3 color(0.8f);
  if (primitive.material >= 0) {
    const auto& factor = model.materials.at(static_cast<size_t>(primitive.material)).pbrMetallicRoughness.baseColorFactor;
    if (factor.size() >= 3) color = glm::vec3(factor[0], factor[1], factor[2]);
  }
  // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly.
  // Under scale (2, 1, 1) the slope (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes
  // (0.5, 1, 0), still perpendicular; toModel itself would give (2, 1, 0).
  const glm::mat3 toModelNormal = glm::transpose(glm::inverse(glm::mat3(toModel)));
  // A primitive's indices count from its own first vertex. If the mesh already holds 24 vertices,
  // index 3 is stored as 27.
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < positions.count; ++i) {
    MeshVertex v;
    v.position = glm::vec3(toModel * glm::vec4(ReadVec3(model, positions, i, source), 1.0f));
    v.normal = normals ? glm::normalize(toModelNormal * ReadVec3(model, *normals, i, source)) : glm::vec3(0, 1, 0);
    v.color = color;
    mesh.vertices.push_back(v);
  }
  if (primitive.indices >= 0) {
    const tinygltf::Accessor& indices = model.accessors.at(static_cast<size_t>(primitive.indices));
    for (size_t i = 0; i < indices.count; ++i) {
      const uint32_t index = ReadIndex(model, indices, i, source);
      // Without this an index could reach into a later primitive's vertices or past the end of the
      // list.
      if (index >= positions.count) Fail(source, "an index names a vertex that does not exist");
      mesh.indices.push_back(base + index);
    }
  } else {
    for (uint32_t i = 0; i < positions.count; ++i) mesh.indices.push_back(base + i);
  }
}

void AddNode(const tinygltf::Model& model, int index, const glm::mat4& parent, MeshData& mesh, std::string_view source,
             int depth) {
  // A root node has depth 0. The limit also stops a node that lists itself or an ancestor as a
  // child, which would recurse without end.
  if (depth > 64) Fail(source, "nodes are nested too deeply");
  const tinygltf::Node& node = model.nodes.at(static_cast<size_t>(index));
  const glm::mat4 toModel = parent * LocalMatrix(node);
  if (node.mesh >= 0)
    for (const tinygltf::Primitive& primitive : model.meshes.at(static_cast<size_t>(node.mesh)).primitives)
      AddPrimitive(model, primitive, toModel, mesh, source);
  for (int child : node.children) AddNode(model, child, toModel, mesh, source, depth + 1);
}

}  // namespace

MeshData LoadGlbMesh(std::string_view source, std::span<const std::byte> bytes) {
  tinygltf::TinyGLTF reader;
  tinygltf::Model model;
  std::string error;
  std::string warning;
  if (!reader.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned>(bytes.size())))
    Fail(source, error.empty() ? "not a glTF binary file" : error);
  MeshData mesh;
  try {
    if (model.scenes.empty()) Fail(source, "the model has no scene");
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    for (int node : model.scenes.at(static_cast<size_t>(scene)).nodes) AddNode(model, node, glm::mat4(1.0f), mesh, source, 0);
  } catch (const std::out_of_range&) {
    Fail(source, "a reference inside the model names nothing");
  }
  if (mesh.indices.empty()) Fail(source, "the model has no triangles");
  // Starts at a real vertex, not at zero, so a model spanning x = 2 to 5 gets exactly that. There
  // is one to start from: an index is stored only for a vertex that exists, and an empty index
  // list has just been refused.
  mesh.boundsMin = mesh.boundsMax = mesh.vertices.front().position;
  for (const MeshVertex& v : mesh.vertices) {
    mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
    mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
  }
  return mesh;
}

}  // namespace platform
