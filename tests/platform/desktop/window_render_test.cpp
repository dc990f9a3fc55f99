// The window and the GL renderer together, on a real (virtual) display: a racer model is drawn
// lit and fogged over the clear colour, its outline darkens its silhouette, and UI quads land
// where they were put, over the scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/desktop/glfw_window.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/gltf_mesh_loader.h"

// Mesa's software GL driver keeps small allocations it never frees and is unloaded before the
// leak checker runs, so they cannot even be named for a suppression: leaks go unchecked in this
// binary only (the desktop code holds its GL and AL objects in owners that release them).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

platform::MeshData LoadModel(const std::string& name) {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  const auto file = std::filesystem::path(fixtures ? fixtures : "") / ".." / ".." / "content" / "models" / (name + ".glb");
  std::ifstream in(file, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return platform::LoadGlbMesh(name, bytes);
}

struct Pixel {
  int r, g, b;
};

class WindowRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    window_ = platform::GlfwWindow::Open({.width = 180, .height = 320, .title = "test", .visible = false}, reason);
    ASSERT_TRUE(window_) << "no window: " << reason << " (the window tests run under xvfb-run)";
    renderer_ = std::make_unique<platform::GlRenderer>(window_->Target());
  }

  Pixel At(const std::vector<uint8_t>& pixels, int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * renderer_->Width() + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  void Begin() {
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 1.2f, 2.6f), glm::vec3(0, 0.45f, 0), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(40.0f), 180.0f / 320.0f, 0.1f, 100.0f);
    renderer_->BeginFrame(window_->FramebufferWidth(), window_->FramebufferHeight(), {0.6f, 0.8f, 1.0f, 1.0f}, view,
                          projection, platform::SceneLighting{});
  }

  std::unique_ptr<platform::GlfwWindow> window_;
  std::unique_ptr<platform::GlRenderer> renderer_;
};

TEST_F(WindowRenderTest, ARacerIsDrawnInItsColourOverTheClearColour) {
  platform::GlMesh racer = renderer_->Upload(LoadModel("racer_coral"));
  Begin();
  renderer_->DrawMesh(racer, glm::mat4(1.0f), glm::vec4(1.0f));
  renderer_->EndFrame();
  const std::vector<uint8_t> pixels = renderer_->ReadPixels();
  const Pixel corner = At(pixels, 2, 2);
  EXPECT_NEAR(corner.r, 153, 3);
  EXPECT_NEAR(corner.b, 255, 3);
  // Somewhere in the middle the coral body shows: red well above blue.
  int coral = 0;
  for (int y = 120; y < 260; ++y)
    for (int x = 60; x < 120; ++x) {
      const Pixel p = At(pixels, x, y);
      coral += p.r > 150 && p.r > p.b + 60 && p.g < p.r;
    }
  EXPECT_GT(coral, 300);
  renderer_->Release(racer);
}

TEST_F(WindowRenderTest, AnOutlineDarkensTheSilhouetteAndATintRecoloursTheModel) {
  platform::GlMesh racer = renderer_->Upload(LoadModel("racer_coral"));
  auto darkPixels = [&](float outline, glm::vec4 tint, int& blueish) {
    Begin();
    renderer_->DrawMesh(racer, glm::mat4(1.0f), tint, outline);
    renderer_->EndFrame();
    const std::vector<uint8_t> pixels = renderer_->ReadPixels();
    int dark = 0;
    blueish = 0;
    for (int y = 0; y < renderer_->Height(); ++y)
      for (int x = 0; x < renderer_->Width(); ++x) {
        const Pixel p = At(pixels, x, y);
        dark += p.r < 60 && p.g < 60 && p.b < 70;
        blueish += p.b > p.r + 60 && p.r < 120;
      }
    return dark;
  };
  int blueish = 0;
  const int plain = darkPixels(0.0f, glm::vec4(1.0f), blueish);
  const int outlined = darkPixels(0.04f, glm::vec4(1.0f), blueish);
  EXPECT_GT(outlined, plain + 100);
  int tintedBlue = 0;
  darkPixels(0.0f, glm::vec4(0.2f, 0.4f, 1.0f, 1.0f), tintedBlue);
  EXPECT_GT(tintedBlue, blueish + 300);
  renderer_->Release(racer);
}

TEST_F(WindowRenderTest, QuadsAreDrawnOverTheSceneWhereTheyArePut) {
  platform::GlMesh racer = renderer_->Upload(LoadModel("racer_coral"));
  const uint8_t coverage[4] = {255, 0, 0, 255};  // a 2x2 coverage texture: left column covered
  platform::GlTexture glyphs = renderer_->UploadTexture(2, 2, coverage, true);
  Begin();
  renderer_->DrawMesh(racer, glm::mat4(1.0f), glm::vec4(1.0f));
  renderer_->DrawQuad(nullptr, {10, 10}, {50, 30}, {0, 0}, {1, 1}, {1.0f, 1.0f, 1.0f, 1.0f});
  renderer_->DrawQuad(nullptr, {60, 150}, {120, 170}, {0, 0}, {1, 1}, {0.0f, 0.0f, 0.0f, 1.0f});
  renderer_->DrawQuad(&glyphs, {100, 10}, {140, 50}, {0, 0}, {1, 1}, {0.0f, 0.0f, 0.0f, 1.0f});
  renderer_->EndFrame();
  const std::vector<uint8_t> pixels = renderer_->ReadPixels();
  const Pixel white = At(pixels, 30, 20);
  EXPECT_GT(white.r + white.g + white.b, 750);
  const Pixel black = At(pixels, 90, 160);  // over the racer
  EXPECT_LT(black.r + black.g + black.b, 10);
  const Pixel glyphCovered = At(pixels, 102, 12);
  const Pixel glyphEmpty = At(pixels, 138, 12);
  EXPECT_LT(glyphCovered.r, 60);
  EXPECT_GT(glyphEmpty.b, 200);
  renderer_->Release(glyphs);
  renderer_->Release(racer);
}

}  // namespace
