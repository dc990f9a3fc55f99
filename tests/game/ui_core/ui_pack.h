// tests/fixtures/ui_pack in a world with the engine's and the game's types and two doubles:
// CountingExtension writes every Init, Show, Hide and UpdateUI it gets into the world's
// journal as "<screen object>.<call>", and CountingSubExtension is a subtype of it;
// CanvasEntryHolder holds a canvas-and-raycaster entry, as no game component does. Frames
// are 0.25 s unless a test steps its own; a tap is a press frame and a release frame of
// 1/60 s each, at a point of a 1080 x 1920 canvas shown at its reference size.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "game/game_types.h"
#include "game/ui_core/helpers/ui_canvas_raycaster_entry.h"
#include "game/ui_core/screen_logic_extension.h"
#include "game/ui_core/ui_core.h"
#include "game/ui_core/ui_screen.h"
#include "tests/support/disk_files.h"

namespace ui_test {

constexpr float kStep = 0.25f;
constexpr float kTapStep = 1.0f / 60.0f;

// The screen pixel of a point in canvas units (origin at the centre, y up) of the fixtures'
// 1080 x 1920 canvases.
inline engine::Vec2 Pixel(float x, float y) { return {540.0f + x, 960.0f - y}; }

using Lines = std::vector<std::string>;
struct Journal {
  Lines lines;
};

class CountingExtension : public UIC::ScreenLogicExtension {
 public:
  void Init(UIC::UIScreen& screen) override {
    ScreenLogicExtension::Init(screen);
    Write("Init");
  }
  void Show() override {
    Write("Show");
    ScreenLogicExtension::Show();
  }
  void Hide() override { Write("Hide"); }
  void UpdateUI() override { Write("UpdateUI"); }

 private:
  void Write(const std::string& call) {
    const UIC::UIScreen* parent = Parent.Lock();
    World().PerWorld<Journal>().lines.push_back((parent ? parent->Object().Name() : "?") + "." + call);
  }
};

class CountingSubExtension : public CountingExtension {};

struct CanvasEntryHolder : engine::Component {
  Karvenn::UI::UICore::Helpers::UICanvasRaycasterEntry _entry;
};

inline engine::TypeRegistry UITypes() {
  engine::TypeRegistry types;
  engine::RegisterEngineTypes(types);
  RegisterGameTypes(types);
  types.Add<CountingExtension>("CountingExtension", "Tests").Base<UIC::ScreenLogicExtension>();
  types.Add<CountingSubExtension>("CountingSubExtension", "Tests").Base<CountingExtension>();
  types.Add<CanvasEntryHolder>("CanvasEntryHolder", "Tests").Field("_entry", &CanvasEntryHolder::_entry, "the entry");
  return types;
}

inline std::filesystem::path FixturesDirectory() {
  const char* root = std::getenv("HOP_FIXTURES");
  if (!root) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(root ? root : "");
}

struct UIPack {
  UIPack() {
    world.Log().AddSink(sink);
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), FixturesDirectory() / "ui_pack");
    library = content.get();
    world.SetContent(std::move(content));
  }

  // An awake instance of `templatePath`; its core has not started yet.
  engine::SceneObject& Place(std::string_view templatePath) {
    const engine::Template* tmpl = library->FindTemplate(templatePath);
    if (!tmpl) {
      for (const auto& problem : library->Problems()) ADD_FAILURE() << problem.Line();
      throw std::runtime_error(std::string(templatePath) + " has problems");
    }
    return library->Instantiate(*tmpl);
  }

  void Frames(int n, float step = kStep) { world.Run(n, step); }
  // True when the UI took the tap, so that the game's tap listeners never saw it.
  bool Tap(engine::Vec2 pixel) {
    world.Input().QueuePointerPress(pixel);
    world.Tick(kTapStep);
    const bool taken = world.Input().PointerConsumed();
    world.Input().QueuePointerRelease(pixel);
    world.Tick(kTapStep);
    return taken && world.Input().PointerConsumed();
  }
  Lines& Journal() { return world.PerWorld<ui_test::Journal>().lines; }
  // Journal lines since the last call.
  Lines Take() {
    Lines taken;
    taken.swap(Journal());
    return taken;
  }
  // Log lines of `level`, in order.
  Lines LogLines(engine::LogLevel level) const {
    Lines lines;
    for (const auto& entry : sink->entries)
      if (entry.level == level) lines.push_back(entry.text);
    return lines;
  }

  engine::TypeRegistry types = UITypes();
  engine::World world{engine::WorldOptions{.types = &types}};
  engine::ContentLibrary* library = nullptr;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

// The object named `path` ("Screens/A") below `root`.
inline engine::SceneObject& Find(engine::SceneObject& root, std::string_view path) {
  engine::SceneObject* at = &root;
  size_t begin = 0;
  while (begin <= path.size()) {
    const size_t end = std::min(path.find('/', begin), path.size());
    const std::string_view name = path.substr(begin, end - begin);
    engine::SceneObject* next = nullptr;
    for (engine::Transform* child : at->GetTransform().Children())
      if (child->Object().Name() == name) next = &child->Object();
    if (!next) throw std::runtime_error("no object " + std::string(path) + " below " + root.Name());
    at = next;
    begin = end + 1;
  }
  return *at;
}

template <class C>
C& Get(engine::SceneObject& root, std::string_view path) {
  C* c = Find(root, path).GetComponent<C>();
  if (!c) throw std::runtime_error(std::string(path) + " has no such component");
  return *c;
}

// The names of the screens on `core`'s stack, bottom first.
inline Lines Stack(const UIC::UICore& core) {
  Lines names;
  for (const auto& screen : core.ScreenStack()) names.push_back(screen.Get().Object().Name());
  return names;
}

}  // namespace ui_test
