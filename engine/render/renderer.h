// Base of the components that draw something in the scene: a colour and per-object overrides
// of material properties. The renderer draws with the override "_Color" when one is set, else
// with the base colour; other overrides go to the shader by name.
#pragma once

#include "engine/render/colored.h"
#include "engine/render/material_property_block.h"

namespace engine {

class TypeRegistry;

class Renderer : public Colored {
 public:
  static void Register(TypeRegistry& types);

  // Copies this renderer's overrides into `block`, replacing what it held.
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  // This renderer's overrides become a copy of `block`; an empty block removes them.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  const MaterialPropertyBlock& PropertyBlock() const { return block_; }
  bool HasPropertyBlock() const { return !block_.IsEmpty(); }

  // An enabled renderer of an active object is in the world's RenderList.
  void OnEnabled() final;
  void OnDisabled() final;

 protected:
  Renderer() = default;

 private:
  MaterialPropertyBlock block_;
};

}  // namespace engine
