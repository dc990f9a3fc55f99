// Shared set-up of the animation tests: a content directory into which a test writes a
// controller, and a model template using it:
//
//   Model  (Animator with the controller, Listener)
//     Body   (MeshRenderer)
//     Label  (TextElement, colour (0.2, 0.4, 0.6, 1))
//
// Frames are stepped by hand, 0.25 s each unless a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text_element.h"
#include "tests/support/temp_content.h"

namespace engine::animation_test {

constexpr float kStep = 0.25f;

// Receives animation events: counts them, fails on purpose, or takes playback over.
class Listener : public Component {
 public:
  static void Register(TypeRegistry& types);
  void Hit() { ++hits; }
  void Boom() { throw std::runtime_error("boom"); }
  // Plays the state "Other" of the animator beside it.
  void Switch() { Object().GetComponent<Animator>()->Play("Other", 0, 0.0f); }
  void Take(int value) { taken += value; }

  int hits = 0;
  int taken = 0;
};

class AnimationTest : public ::testing::Test {
 protected:
  // Writes `controllerFields` (the inside of an AnimatorController's "fields") as
  // controllers/c.json and returns a fresh model whose Animator has `animatorFields` besides
  // the controller.
  SceneObject& Model(const std::string& controllerFields, const std::string& animatorFields = "") {
    content.Write("controllers/c.json", R"({"type": "AnimatorController", "fields": {)" + controllerFields + "}}");
    content.Write("templates/model.json", R"({"root": {"name": "Model", "components": [
        {"type": "Animator", "fields": {"controller": "@controllers/c")" +
                                              (animatorFields.empty() ? "" : ", " + animatorFields) + R"(}},
        {"type": "Listener"}],
      "children": [
        {"name": "Body", "components": [{"type": "MeshRenderer"}]},
        {"name": "Label", "components": [{"type": "TextElement", "fields": {"color": [0.2, 0.4, 0.6, 1]}}]}]}})");
    SceneObject& model = content.Instantiate("templates/model");
    animator = model.GetComponent<Animator>();
    listener = model.GetComponent<Listener>();
    return model;
  }

  void Frames(int count, float step = kStep) { world.Run(count, step); }
  Transform& Body(SceneObject& model) { return *model.GetTransform().Find("Body"); }
  TextElement& Label(SceneObject& model) { return *model.GetTransform().Find("Label")->Object().GetComponent<TextElement>(); }
  int Warnings(const std::string& fragment) const {
    int count = 0;
    for (const LogEntry& entry : content.log->entries)
      if (entry.level == LogLevel::Warning && entry.text.find(fragment) != std::string::npos) ++count;
    return count;
  }

  render_test::TempContent content{&Listener::Register};
  World& world = content.world;
  Animator* animator = nullptr;
  Listener* listener = nullptr;
};

}  // namespace engine::animation_test
