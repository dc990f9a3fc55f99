// A world with the engine's types and a content directory of its own (below the system's
// temporary directory, removed afterwards) for UIs written as JSON, plus taps at screen pixels
// as the front end queues them.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/content/template.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/ui/font.h"
#include "tests/support/disk_files.h"

namespace engine::ui_test {

inline constexpr float kStep = 1.0f / 60.0f;

// A font file of the shipped content pack, such as "DejaVuSans.ttf".
inline std::filesystem::path ShippedFont(const std::string& name) {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  if (!fixtures) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(fixtures ? fixtures : ".") / ".." / ".." / "content" / "fonts" / name;
}

// That font read as the content library reads it.
inline std::unique_ptr<Font> LoadShippedFont(const std::string& name) {
  const std::filesystem::path file = ShippedFont(name);
  const FileSystem& files = hop_test::DiskFiles();
  FileContents read = files.Read(file.string(), ContentLibrary::kMaxMediaBytes);
  if (!read.Ok()) throw FontError(file.string() + ": cannot be read: " + read.reason);
  return Font::FromMemory(file.stem().string(), file.string(), std::vector<unsigned char>(read.bytes.begin(), read.bytes.end()));
}

class UIWorld {
 public:
  UIWorld() : types_(MakeTypes()), world(WorldOptions{types_.get()}) {
    static std::atomic<int> next{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("hop_ui_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    auto owned = std::make_unique<ContentLibrary>(world, *types_, hop_test::DiskFiles(), dir_.string());
    library = owned.get();
    world.SetContent(std::move(owned));
    world.Log().AddSink(log);
  }
  ~UIWorld() { std::filesystem::remove_all(dir_); }
  UIWorld(const UIWorld&) = delete;
  UIWorld& operator=(const UIWorld&) = delete;

  void Write(const std::string& relative, const std::string& text) const {
    const auto path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Writes `json` as a template and instantiates it; fails the test when it does not load.
  SceneObject& Build(const std::string& json) {
    const std::string name = "templates/t" + std::to_string(templates_++);
    Write(name + ".json", json);
    const Template* tmpl = library->FindTemplate(name);
    if (!tmpl) {
      ADD_FAILURE() << name << " did not load: " << (library->Problems().empty() ? "" : library->Problems().back().Line());
      return world.CreateObject("missing");
    }
    return library->Instantiate(*tmpl);
  }

  // One frame with a press at `at`, then one with its release at `releaseAt`.
  void Press(Vec2 at) {
    world.Input().QueuePointerPress(at);
    world.Tick(kStep);
  }
  void Release(Vec2 at) {
    world.Input().QueuePointerRelease(at);
    world.Tick(kStep);
  }
  void Tap(Vec2 at) {
    Press(at);
    Release(at);
  }
  void SetScreen(Vec2 pixels) {
    world.Input().QueueScreenSize(pixels);
    world.Tick(kStep);
  }

  // Copies the shipped DejaVu Sans into this content, where texts without a font find it.
  void AddDefaultFont() const {
    std::filesystem::create_directories(dir_ / "fonts");
    std::filesystem::copy_file(ShippedFont("DejaVuSans.ttf"), dir_ / "fonts" / "DejaVuSans.ttf");
  }

  const TypeRegistry& Types() const { return *types_; }
  const std::filesystem::path& Directory() const { return dir_; }

 private:
  static std::unique_ptr<TypeRegistry> MakeTypes() {
    auto types = std::make_unique<TypeRegistry>();
    RegisterEngineTypes(*types);
    return types;
  }

  std::unique_ptr<TypeRegistry> types_;
  std::filesystem::path dir_;
  int templates_ = 0;

 public:
  World world;
  ContentLibrary* library = nullptr;
  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
};

// A test of one widget: its UI built from a template with the default font, its parts found by
// path, and what its listeners record (declared before the world, whose teardown may still
// send an event).
template <class Event>
class WidgetTest : public testing::Test {
 protected:
  void BuildWidget(const std::string& json) {
    ui.AddDefaultFont();
    root = &ui.Build(json);
  }

  // The object at `path` below the root; fails the test when there is none.
  SceneObject* Part(const std::string& path) const {
    Transform* found = root->GetTransform().Find(path);
    if (!found) ADD_FAILURE() << "the widget has no object " << path;
    return found ? &found->Object() : nullptr;
  }
  // Its component of type T; fails the test when it has none.
  template <class T>
  T* Part(const std::string& path) const {
    SceneObject* object = Part(path);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (object && !component) ADD_FAILURE() << path << " has no component of the type asked for";
    return component;
  }

  std::vector<Event> events;
  UIWorld ui;
  SceneObject* root = nullptr;
};

}  // namespace engine::ui_test
