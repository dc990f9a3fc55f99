// A world with the render and animation types registered and a content directory of its own
// (below the system's temporary directory, removed afterwards), into which a test writes
// templates and data assets as JSON before loading them.
#pragma once

#include <gtest/gtest.h>

#include "support/disk_files.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/content/content_library.h"
#include "engine/content/template.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"

namespace engine::render_test {

class TempContent {
 public:
  // `extraTypes` registers a test's own types after the engine's.
  explicit TempContent(const std::function<void(TypeRegistry&)>& extraTypes = {})
      : types_(MakeTypes(extraTypes)), world(WorldOptions{types_.get()}) {
    static std::atomic<int> next{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("hop_render_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    auto owned = std::make_unique<ContentLibrary>(world, *types_, hop_test::DiskFiles(), dir_);
    library = owned.get();
    world.SetContent(std::move(owned));
    world.Log().AddSink(log);
  }
  ~TempContent() { std::filesystem::remove_all(dir_); }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // Writes `text` as the file at `relative` ("templates/racer.json").
  void Write(const std::string& relative, const std::string& text) const {
    const auto path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // A fresh copy of the template at `path`; fails the test when it does not load.
  SceneObject& Instantiate(const std::string& path) {
    const Template* tmpl = library->FindTemplate(path);
    if (!tmpl) {
      ADD_FAILURE() << "template " << path << " did not load: "
                    << (library->Problems().empty() ? "" : library->Problems().back().Line());
      return world.CreateObject("missing " + path);
    }
    return library->Instantiate(*tmpl);
  }

  const TypeRegistry& Types() const { return *types_; }

 private:
  static std::unique_ptr<TypeRegistry> MakeTypes(const std::function<void(TypeRegistry&)>& extraTypes) {
    auto types = std::make_unique<TypeRegistry>();
    RegisterRenderAndAnimationTypes(*types);
    RegisterUITypes(*types);
    if (extraTypes) extraTypes(*types);
    return types;
  }

  std::unique_ptr<TypeRegistry> types_;
  std::filesystem::path dir_;

 public:
  World world;
  ContentLibrary* library = nullptr;
  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
};

}  // namespace engine::render_test
