// The scene's eye: a perspective camera on its object (looking along the object's forward,
// +Z), with the colour the frame is cleared to. The front end draws through the first enabled
// camera; a scene without one draws only its UI.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class TypeRegistry;

class Camera : public Component {
 public:
  static void Register(TypeRegistry& types);

  float FieldOfView() const { return fieldOfView_; }  // vertical, in degrees
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float NearClip() const { return nearClip_; }
  float FarClip() const { return farClip_; }
  const engine::Color& ClearColor() const { return clearColor_; }
  void SetClearColor(const engine::Color& color) { clearColor_ = color; }

  void OnEnabled() final;
  void OnDisabled() final;

 private:
  float fieldOfView_ = 50.0f;
  float nearClip_ = 0.3f;
  float farClip_ = 150.0f;
  engine::Color clearColor_{0.78f, 0.9f, 1.0f, 1.0f};
};

}  // namespace engine
