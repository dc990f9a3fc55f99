// A pack of tests/fixtures in a world with the engine's and the game's types (and the test's
// own), stepped by hand at a fixed frame length.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/math.h"

namespace GameCore::BaseObjects {
class BaseObject;
}

namespace hop_test {

class GamePack {
 public:
  using AddTypes = void (*)(engine::TypeRegistry& types);
  // `pack` is a folder of tests/fixtures; `addTypes` registers the test's own types after the game's.
  GamePack(std::string_view pack, float step, AddTypes addTypes = nullptr);

  // An awake instance of `templatePath` at `position`. A template with problems fails the test
  // with them, and throws.
  engine::SceneObject& Place(std::string_view templatePath, const engine::Vec3& position = engine::Vec3(0.0f));
  template <class A>
  A& Asset(std::string_view path) {
    if (A* asset = library->FindAsset<A>(path)) return *asset;
    FailWithProblems(path);
  }

  void Frames(int n);
  // Frames until `seconds` of real time have passed.
  void Seconds(float seconds);
  int Errors() const;

  const float step;
  engine::TypeRegistry types;
  engine::World world;
  engine::ContentLibrary* library = nullptr;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();

 private:
  [[noreturn]] void FailWithProblems(std::string_view path) const;
};

// The base object on an instance's root; throws when it has none.
GameCore::BaseObjects::BaseObject& Base(engine::SceneObject& root);

}  // namespace hop_test
