// A small scene drawn offscreen (a hidden window under xvfb-run) through the frame drawer: a
// camera over two shipped models, a canvas with a panel and a text, a flag sprite, then the
// simulated ads on top. Pixels are checked where each thing stands. With HOP_TEST_PICTURES set
// to a directory, every frame checked is also written there as a PNG to look at.
#include "platform/gl/frame_drawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "platform/desktop/glfw_window.h"
#include "platform/desktop/png_file.h"
#include "platform/gl/ad_layout.h"
#include "sdk/ads/ad_callbacks.h"
#include "sdk/ads/simulated_ad_mediation.h"
#include "tests/engine/ui/ui_test_world.h"
#include "tests/support/disk_files.h"
#include "tests/support/heap_counter.h"

// Mesa's software GL driver keeps small allocations it never frees and is unloaded before the
// leak checker runs, so leaks go unchecked in this binary (the drawer releases what it uploads).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;
constexpr float kStep = 1.0f / 60.0f;

std::filesystem::path Shipped(const std::string& relative) {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  if (!fixtures) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(fixtures ? fixtures : ".") / ".." / ".." / "content" / relative;
}

struct Pixel {
  int r, g, b;
};

class FrameDrawerTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    window_ = platform::GlfwWindow::Open({.width = kWidth, .height = kHeight, .title = "test", .visible = false}, reason);
    ASSERT_TRUE(window_) << "no window: " << reason << " (the window tests run under xvfb-run)";
    ASSERT_EQ(window_->FramebufferWidth(), kWidth);
    ASSERT_EQ(window_->FramebufferHeight(), kHeight);
    renderer_ = std::make_unique<platform::GlRenderer>(window_->Target());
    drawer_ = std::make_unique<platform::FrameDrawer>(*renderer_, hop_test::DiskFiles(), ui_.Directory().string());
    for (const char* file : {"models/racer_coral.glb", "models/tile_light.glb", "fonts/DejaVuSans-Bold.ttf",
                             "flags/flag_atlas.png", "ui/screens_atlas.png"}) {
      std::filesystem::create_directories((ui_.Directory() / file).parent_path());
      std::filesystem::copy_file(Shipped(file), ui_.Directory() / file);
    }
    ui_.AddDefaultFont();
    ui_.SetScreen({kWidth, kHeight});
  }

  // The camera behind and above the origin, looking down +Z.
  void AddCamera() {
    engine::SceneObject& camera = ui_.Build(R"({"root": {"name": "Camera", "components": [
        {"type": "Camera", "fields": {"fieldOfView": 50, "clearColor": [0.6, 0.8, 1, 1]}}]}})");
    camera.GetTransform().SetPosition({0.0f, 2.0f, -4.0f});
    camera.GetTransform().SetLocalEulerAngles({18.0f, 0.0f, 0.0f});
  }

  // The coral racer on the left, a tile recoloured teal by its property block on the right.
  engine::MeshRenderer& AddMeshes() {
    engine::SceneObject& racer = ui_.Build(R"({"root": {"name": "Racer", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "models/racer_coral"}}]}})");
    racer.GetTransform().SetPosition({-0.9f, 0.0f, 0.0f});
    engine::SceneObject& tile = ui_.Build(R"({"root": {"name": "Tile", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "models/tile_light", "color": [0.5, 0.5, 0.5, 1]}}]}})");
    tile.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    tile.GetTransform().SetLocalScale({0.15f, 1.0f, 0.5f});
    auto& renderer = *tile.GetComponent<engine::MeshRenderer>();
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", {0.1f, 0.75f, 0.7f, 1.0f});
    block.SetFloat("_Outline", 0.004f);
    renderer.SetPropertyBlock(block);
    return renderer;
  }

  // A white panel in the top quarter with a dark text across it, Latin and Cyrillic.
  void AddCanvas() {
    ui_.Build(R"({"root": {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [
          {"type": "RectTransform", "fields": {"anchoredPosition": [0, 600], "sizeDelta": [900, 240]}},
          {"type": "Image", "fields": {"color": [1, 1, 1, 1]}}],
         "children": [{"name": "Text", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [900, 240]}},
          {"type": "TextElement", "fields": {"text": "Hop Привет", "fontSize": 120, "color": [0.1, 0.1, 0.15, 1],
                                             "alignment": "center", "verticalAlignment": "middle"}}]}]}]}})");
  }

  std::vector<uint8_t> Frame(const std::string& name) {
    ui_.world.Tick(kStep);
    drawer_->Draw(ui_.world, kWidth, kHeight);
    std::vector<uint8_t> pixels = renderer_->ReadPixels();
    if (const char* dir = std::getenv("HOP_TEST_PICTURES")) {
      std::string error;
      EXPECT_TRUE(platform::WritePng(std::filesystem::path(dir) / (name + ".png"), kWidth, kHeight, pixels, error)) << error;
    }
    return pixels;
  }

  static Pixel At(const std::vector<uint8_t>& pixels, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // Pixels in [x0, x1) x [y0, y1) that `test` accepts.
  template <class Test>
  static int Count(const std::vector<uint8_t>& pixels, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(pixels, x, y)) ? 1 : 0;
    return n;
  }
  static bool Coral(Pixel p) { return p.r > 150 && p.r > p.b + 60 && p.g < p.r; }
  static bool Teal(Pixel p) { return p.g > p.r + 60 && p.b > p.r + 50; }
  static bool Dark(Pixel p) { return p.r + p.g + p.b < 200; }

  engine::ui_test::UIWorld ui_;
  std::unique_ptr<platform::GlfwWindow> window_;
  std::unique_ptr<platform::GlRenderer> renderer_;
  std::unique_ptr<platform::FrameDrawer> drawer_;
};

TEST_F(FrameDrawerTest, TheSceneShowsTheSkyTheMeshesInTheirColoursAndTheUIOverThem) {
  AddCamera();
  AddMeshes();
  AddCanvas();
  const std::vector<uint8_t> pixels = Frame("scene");
  const Pixel sky = At(pixels, 4, 4);
  EXPECT_NEAR(sky.r, 153, 3);
  EXPECT_NEAR(sky.g, 204, 3);
  EXPECT_NEAR(sky.b, 255, 3);
  // +X is to the right, as the game's designers see their world: coral left, teal right.
  const int midY = kHeight / 2;
  EXPECT_GT(Count(pixels, 0, midY - 60, kWidth / 2, kHeight, Coral), 300);
  EXPECT_EQ(Count(pixels, kWidth / 2, 0, kWidth, kHeight, Coral), 0);
  EXPECT_GT(Count(pixels, kWidth / 2, midY - 60, kWidth, kHeight, Teal), 300);
  EXPECT_EQ(Count(pixels, 0, 0, kWidth / 2 - 10, kHeight, Teal), 0);
  // The panel: canvas y 480..720 of 1920 on a 480-pixel screen, pixels 60..120 from the top.
  const Pixel panel = At(pixels, 28, 90);
  EXPECT_GT(panel.r + panel.g + panel.b, 750);
  EXPECT_GT(Count(pixels, 20, 62, kWidth - 20, 118, Dark), 250) << "the text's glyphs";
  EXPECT_EQ(Count(pixels, 24, 62, 34, 118, Dark), 0) << "no ink at the panel's edge";
}

TEST_F(FrameDrawerTest, AnOutlineDarkensTheEdgeOfTheMeshThatCarriesIt) {
  AddCamera();
  engine::MeshRenderer& tile = AddMeshes();
  const int outlined = Count(Frame("outlined"), kWidth / 2, 0, kWidth, kHeight, Dark);
  engine::MaterialPropertyBlock block;
  tile.GetPropertyBlock(block);
  block.SetFloat("_Outline", 0.0f);
  tile.SetPropertyBlock(block);
  const int plain = Count(Frame("plain"), kWidth / 2, 0, kWidth, kHeight, Dark);
  EXPECT_GT(outlined, plain + 100);
}

TEST_F(FrameDrawerTest, AFlagSpriteFacesTheCameraWhereItsObjectIs) {
  AddCamera();
  engine::SceneObject& flag = ui_.Build(R"({"root": {"name": "Flag", "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": {"atlas": "flags/flag_atlas.png", "x": 1, "y": 1, "width": 40, "height": 30}}}]}})");
  flag.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  const std::vector<uint8_t> pixels = Frame("flag");
  // The object projects to the middle of the screen's width; the sky shows either side.
  int notSky = 0;
  for (int x = kWidth / 2 - 10; x < kWidth / 2 + 10; ++x)
    for (int y = 0; y < kHeight; ++y) {
      const Pixel p = At(pixels, x, y);
      notSky += std::abs(p.r - 153) + std::abs(p.g - 204) + std::abs(p.b - 255) > 30;
    }
  EXPECT_GT(notSky, 100);
  const Pixel side = At(pixels, 10, kHeight / 2);
  EXPECT_NEAR(side.r, 153, 3);
}

// A flag is a picture in the scene: a mesh nearer the camera hides it, one beyond does not.
TEST_F(FrameDrawerTest, AFlagSpriteHidesBehindAMeshNearerTheCamera) {
  struct Case {
    const char* wall;
    float z;  // of a big racer on the line of sight; the flag stands at 6
    bool flagShows;
  };
  const Case cases[] = {
      {"nearer than the flag", 3.0f, false},
      {"beyond the flag", 11.0f, true},
  };
  AddCamera();
  for (const Case& c : cases) {
    engine::SceneObject& wall = ui_.Build(R"({"root": {"name": "Wall", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "models/racer_coral"}}]}})");
    wall.GetTransform().SetPosition({0.0f, 0.0f, c.z});
    wall.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
    const std::vector<uint8_t> without = Frame("wall");
    engine::SceneObject& flag = ui_.Build(R"({"root": {"name": "Flag", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": {"atlas": "flags/flag_atlas.png", "x": 1, "y": 1, "width": 40, "height": 30}}}]}})");
    flag.GetTransform().SetPosition({0.0f, 1.2f, 6.0f});
    const std::vector<uint8_t> with = Frame("flag_and_wall");
    int changed = 0;
    for (size_t i = 0; i < with.size(); i += 4)
      changed += std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                     std::abs(with[i + 2] - without[i + 2]) > 30;
    if (c.flagShows) EXPECT_GT(changed, 100) << c.wall;
    else EXPECT_EQ(changed, 0) << c.wall;
    ui_.world.DestroyImmediate(flag);
    ui_.world.DestroyImmediate(wall);
  }
}

// A text outside any canvas (a racer's place number) is drawn over its object in the scene,
// facing the camera, centred on it.
TEST_F(FrameDrawerTest, ATextOutsideAnyCanvasIsDrawnOverItsObject) {
  AddCamera();
  engine::SceneObject& racer = ui_.Build(R"({"root": {"name": "Racer", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "models/racer_coral"}}], "children": [
      {"name": "Place", "position": [0, 1.9, 0], "components": [
        {"type": "TextElement", "fields": {"text": "8", "fontSize": 48, "alignment": "center",
                                           "font": "@fonts/DejaVuSans-Bold.ttf", "color": [1, 0.9, 0, 1]}}]}]}})");
  racer.GetTransform().SetPosition({0.6f, 0.0f, 0.0f});
  const auto yellow = [](Pixel p) { return p.r > 200 && p.g > 170 && p.b < 90; };
  const std::vector<uint8_t> pixels = Frame("place_number");
  // Where the camera puts them: the racer's top near pixel row 200, the text's origin near 87,
  // the racer's middle right of the screen's middle.
  int count = 0;
  long sumX = 0, sumY = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (yellow(At(pixels, x, y))) {
        ++count;
        sumX += x;
        sumY += y;
      }
  ASSERT_GT(count, 60) << "the digit's ink";
  const float centreX = kWidth / 2.0f + 0.6f * 240.0f / std::tan(25.0f * 3.14159265f / 180.0f) / 3.84f;
  EXPECT_NEAR(static_cast<float>(sumX) / count, centreX, 6.0f) << "centred over the racer";
  EXPECT_GT(static_cast<float>(sumY) / count, 70.0f);
  EXPECT_LT(static_cast<float>(sumY) / count, 140.0f) << "above the racer's head";

  racer.GetTransform().Find("Place")->Object().SetActive(false);
  const std::vector<uint8_t> hidden = Frame("place_number_hidden");
  EXPECT_EQ(Count(hidden, 0, 0, kWidth, kHeight, yellow), 0);
}

// The shipped orange rounded square on a wide panel: sliced, its corners keep their small
// radius; stretched, the corners grow as wide as the panel is long and bite into its top edge.
TEST_F(FrameDrawerTest, ASlicedPanelKeepsItsRoundedCornersUnstretched) {
  struct Case {
    const char* type;
    bool nearCornerFilled;
  };
  const Case cases[] = {{"sliced", true}, {"simple", false}};
  const auto orange = [](Pixel p) { return p.r > 230 && p.g > 110 && p.g < 170 && p.b < 100; };
  for (const Case& c : cases) {
    // Canvas x -450..450, y 480..720 of 1920: pixels x 22.5..247.5, y 60..120.
    engine::SceneObject& ui = ui_.Build(std::string(R"({"root": {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [
          {"type": "RectTransform", "fields": {"anchoredPosition": [0, 600], "sizeDelta": [900, 240]}},
          {"type": "Image", "fields": {"type": ")") + c.type + R"(", "sprite": {"atlas": "ui/screens_atlas.png",
            "x": 512, "y": 0, "width": 128, "height": 128, "border": [40, 40, 40, 40]}}}]}]}})");
    const std::vector<uint8_t> pixels = Frame(std::string("panel_") + c.type);
    EXPECT_TRUE(orange(At(pixels, 135, 62))) << c.type << ": the middle of the top edge";
    EXPECT_TRUE(orange(At(pixels, 135, 90))) << c.type << ": the middle";
    EXPECT_FALSE(orange(At(pixels, 23, 60))) << c.type << ": the corner is round";
    EXPECT_EQ(orange(At(pixels, 31, 62)), c.nearCornerFilled) << c.type << ": just past the corner's radius";
    EXPECT_EQ(orange(At(pixels, 24, 68)), c.nearCornerFilled) << c.type << ": the left edge below the corner";
    ui_.world.DestroyImmediate(ui);
  }
}

TEST_F(FrameDrawerTest, TheAdOverlayAndTheBannerAreDrawnOverEverything) {
  AddCamera();
  AddMeshes();
  AddCanvas();
  sdk::AdCallbacks callbacks;
  sdk::SimulatedAdSettings settings;
  settings.loadDelay = 0.0;
  sdk::SimulatedAdMediation ads(ui_.world, callbacks, settings);
  drawer_->SetAdMediation(&ads);
  ads.Init("0123abcd", sdk::AdUnit::Banner);
  ads.Init("0123abcd", sdk::AdUnit::Interstitial);
  ads.LoadBanner({}, sdk::BannerPosition::Bottom);
  ads.LoadInterstitial();
  ui_.world.Tick(kStep);
  ads.DisplayBanner();
  const std::vector<uint8_t> withBanner = Frame("banner");
  const platform::PixelRect banner = platform::ad_layout::Banner(ads.Banner(), kWidth, kHeight);
  ASSERT_FALSE(banner.IsEmpty());
  const Pixel strip = At(withBanner, static_cast<int>(banner.min.x) + 2, static_cast<int>(banner.max.y) - 2);
  EXPECT_LT(strip.r + strip.g + strip.b, 250) << "the banner's dark edge";

  ASSERT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  ASSERT_NE(ads.Overlay(), nullptr);
  const std::vector<uint8_t> pixels = Frame("overlay");
  const Pixel veil = At(pixels, 4, 4);
  EXPECT_LT(veil.r + veil.g + veil.b, 100) << "the sky is veiled";
  const platform::PixelRect card = platform::ad_layout::OverlayCard(kWidth, kHeight);
  EXPECT_EQ(Count(pixels, static_cast<int>(card.min.x), static_cast<int>(card.min.y), static_cast<int>(card.max.x),
                  static_cast<int>(card.max.y), Coral),
            0) << "the racer is hidden";
  EXPECT_GT(Count(pixels, static_cast<int>(card.min.x), static_cast<int>(card.min.y), static_cast<int>(card.max.x),
                  static_cast<int>(card.max.y), [](Pixel p) { return p.r > 240 && p.g > 240 && p.b > 240; }),
            100) << "the headline";
  const platform::PixelRect close = platform::ad_layout::CloseControl(kWidth, kHeight);
  const Pixel closeCorner = At(pixels, static_cast<int>(close.min.x) + 1, static_cast<int>(close.min.y) + 1);
  EXPECT_GT(closeCorner.r + closeCorner.g + closeCorner.b, 700);
  EXPECT_GT(Count(pixels, static_cast<int>(close.min.x), static_cast<int>(close.min.y), static_cast<int>(close.max.x),
                  static_cast<int>(close.max.y), Dark),
            20) << "the cross";

  ads.PressClose();
  ui_.world.Tick(kStep);
  EXPECT_NEAR(At(Frame("closed"), 4, 4).b, 255, 3) << "the sky again";
}

// Meshes that cannot be drawn are reported once each and leave the rest of the frame alone.
TEST_F(FrameDrawerTest, AMeshThatCannotBeReadIsReportedOnceAndTheRestIsDrawn) {
  struct Case {
    const char* mesh;
    const char* reason;
  };
  const Case cases[] = {
      {"models/none", "models/none.glb"},
      {"models/broken", "models/broken.glb"},
      {"../outside", "../outside"},
  };
  ui_.Write("models/broken.glb", "glTF but not really");
  AddCamera();
  AddMeshes();
  for (const Case& c : cases) {
    engine::SceneObject& object = ui_.Build(R"({"root": {"name": "Bad", "components": [{"type": "MeshRenderer"}]}})");
    object.GetComponent<engine::MeshRenderer>()->SetMesh(c.mesh);
  }
  Frame("bad");
  const std::vector<uint8_t> pixels = Frame("bad");
  EXPECT_GT(Count(pixels, 0, 0, kWidth / 2, kHeight, Coral), 300);
  for (const Case& c : cases) {
    int reports = 0;
    for (const engine::LogEntry& entry : ui_.log->entries)
      reports += entry.level == engine::LogLevel::Error &&
                 entry.text.find(std::string("mesh \"") + c.mesh + "\" is not drawn") != std::string::npos &&
                 entry.text.find(c.reason) != std::string::npos;
    EXPECT_EQ(reports, 1) << c.mesh;
  }
}

// Only meshes whose bounds reach into the view go to the driver, which would shade every
// vertex of the rest.
TEST_F(FrameDrawerTest, MeshesOutOfTheCameraViewAreLeftOut) {
  struct Case {
    const char* where;
    engine::Vec3 position;
    bool drawn;
  };
  const Case cases[] = {
      {"ahead", {0.0f, 0.0f, 6.0f}, true},
      {"half out at the left edge", {-2.8f, 0.0f, 6.0f}, true},
      {"just past the left edge", {-4.0f, 0.0f, 6.0f}, false},
      {"behind the camera", {0.0f, 0.0f, -8.0f}, false},
      {"beyond the far plane", {0.0f, 0.0f, 400.0f}, false},
      {"lost in the fog, short of the far plane", {0.0f, 0.0f, 90.0f}, false},
      {"at the edge of the fog", {0.0f, 0.0f, 64.0f}, true},
      {"far to the right", {60.0f, 0.0f, 6.0f}, false},
      {"high above", {0.0f, 40.0f, 6.0f}, false},
  };
  AddCamera();
  AddMeshes();
  Frame("view");
  ASSERT_EQ(drawer_->MeshesDrawn(), 2);
  for (const Case& c : cases) {
    engine::SceneObject& racer = ui_.Build(R"({"root": {"name": "Extra", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "models/racer_coral"}}]}})");
    racer.GetTransform().SetPosition(c.position);
    Frame("view");
    EXPECT_EQ(drawer_->MeshesDrawn(), c.drawn ? 3 : 2) << c.where;
    ui_.world.DestroyImmediate(racer);
  }
}

TEST_F(FrameDrawerTest, ASteadyFrameAllocatesNothing) {
  AddCamera();
  AddMeshes();
  AddCanvas();
  sdk::AdCallbacks callbacks;
  sdk::SimulatedAdSettings settings;
  settings.loadDelay = 0.0;
  settings.interstitialLength = 1000.0;
  sdk::SimulatedAdMediation ads(ui_.world, callbacks, settings);
  drawer_->SetAdMediation(&ads);
  ads.Init("0123abcd", sdk::AdUnit::Interstitial);
  ads.LoadInterstitial();
  ui_.world.Tick(kStep);
  ads.ShowInterstitial();
  for (int i = 0; i < 3; ++i) drawer_->Draw(ui_.world, kWidth, kHeight);
  hoptest::AllocationCounter counter;
  for (int i = 0; i < 10; ++i) drawer_->Draw(ui_.world, kWidth, kHeight);
  EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
