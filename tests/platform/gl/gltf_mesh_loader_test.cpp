// The shipped models load as drawable meshes standing on the ground and facing +Z; broken files
// are refused with the file's name.
#include "platform/gl/gltf_mesh_loader.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// With HOP_FIXTURES unset the result is "../../content/models", relative to the working directory,
// so the tests then depend on where they are started.
std::filesystem::path Models() {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  return std::filesystem::path(fixtures ? fixtures : "") / ".." / ".." / "content" / "models";
}

// A file that cannot be opened gives an empty vector and no error. The bytes pass through a char
// buffer because a char does not convert implicitly to std::byte.
std::vector<std::byte> Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

platform::MeshData Load(const std::string& name) {
  const std::vector<std::byte> bytes = Read(Models() / (name + ".glb"));
  return platform::LoadGlbMesh(name, bytes);
}

TEST(GlbMeshLoader, EveryShippedModelLoadsWithTrianglesAndSaneBounds) {
  int models = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Models())) {
    if (entry.path().extension() != ".glb") continue;
    ++models;
    SCOPED_TRACE(entry.path().filename().string());
    const platform::MeshData mesh = platform::LoadGlbMesh(entry.path().string(), Read(entry.path()));
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    // ASSERT stops the test at the first index out of range, so one bad mesh does not print a
    // failure for each of its indices.
    for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    EXPECT_LT(glm::length(mesh.boundsMax - mesh.boundsMin), 10.0f);
    EXPECT_GT(mesh.boundsMax.y, mesh.boundsMin.y);
  }
  // Without this count, a directory holding no .glb file would pass, since the loop's checks would
  // never run.
  EXPECT_GT(models, 0) << "no models found in " << Models();
}

TEST(GlbMeshLoader, ARacerIsAboutOneUnitTallOnTheGroundWithItsEyesToTheFront) {
  const platform::MeshData racer = Load("racer_coral");
  EXPECT_NEAR(racer.boundsMin.y, 0.0f, 0.05f);
  EXPECT_GT(racer.boundsMax.y, 0.8f);
  EXPECT_LT(racer.boundsMax.y, 1.4f);
  // The eyes are the white vertices: all of them on the forward (+Z) side.
  int eyeVertices = 0;
  for (const platform::MeshVertex& v : racer.vertices) {
    // One channel under 0.9 is enough to skip a vertex, so the coral body is left out by its
    // green.
    if (v.color.r < 0.9f || v.color.g < 0.9f || v.color.b < 0.9f) continue;
    ++eyeVertices;
    EXPECT_GT(v.position.z, 0.1f);
  }
  // Guards the loop above, which would pass untouched if no vertex were white.
  EXPECT_GT(eyeVertices, 0);
  // The body carries the look's colour.
  bool coral = false;
  // A single vertex is enough. White ones do not count, as their green is above 0.5.
  for (const platform::MeshVertex& v : racer.vertices) coral = coral || (v.color.r > 0.9f && v.color.g < 0.5f);
  EXPECT_TRUE(coral);
}

TEST(GlbMeshLoader, BrokenFilesAreRefusedWithTheirName) {
  const std::vector<std::byte> good = Read(Models() / "stone.glb");
  ASSERT_FALSE(good.empty());
  // Half of a real model: it starts as a valid file does, and its data ends early. The garbage, in
  // contrast, is wrong from its first byte.
  const std::vector<std::byte> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  const std::vector<std::byte> garbage(64, std::byte{0x5a});
  const std::vector<std::byte> empty;
  for (const auto* bytes : {&truncated, &garbage, &empty}) {
    try {
      platform::LoadGlbMesh("models/broken.glb", *bytes);
      // Reached only when the loader returns normally. An exception of another type is not caught
      // below and fails the test through gtest.
      ADD_FAILURE() << "a broken file was accepted";
    } catch (const platform::MeshLoadError& e) {
      EXPECT_NE(std::string(e.what()).find("models/broken.glb"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
