// A world with the render and animation types registered and a content directory of its own
// (below the system's temporary directory, removed afterwards), into which a test writes
// templates and data assets as JSON before loading them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/content/content_library.h"
#include "engine/content/template.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine::render_test {

class TempContent {
 public:
  // `extraTypes` registers a test's own types after the engine's.
  explicit TempContent(const std::function<void(TypeRegistry&)>& extraTypes = {});
  ~TempContent();
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // Writes `text` as the file at `relative` ("templates/racer.json").
  void Write(const std::string& relative, const std::string& text) const;

  // A fresh copy of the template at `path`; fails the test when it does not load.
  SceneObject& Instantiate(const std::string& path);

  const TypeRegistry& Types() const { return *types_; }

 private:
  static std::unique_ptr<TypeRegistry> MakeTypes(const std::function<void(TypeRegistry&)>& extraTypes);

  std::unique_ptr<TypeRegistry> types_;
  std::filesystem::path dir_;

 public:
  World world;
  ContentLibrary* library = nullptr;
  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
};

}  // namespace engine::render_test
