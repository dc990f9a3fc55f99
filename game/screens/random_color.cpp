/*
 * Fills one property block with tint and outline, gives it to the renderer, then scales the
 * transform. The draws come from the world's generator, tint before size.
 */
#include "game/screens/random_color.h"

#include "engine/content/type_builder.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/render/material_property_block.h"
#include "engine/render/renderer.h"

void RandomColor::Register(engine::TypeRegistry& types) {
  types.Add<RandomColor>("RandomColor", "")
      .Field("m_colors", &RandomColor::m_colors, "the tints one is drawn from; empty keeps the object's own colour");
}

void RandomColor::Start() {
  engine::Renderer* renderer = Object().GetComponent<engine::Renderer>();
  if (!renderer) throw engine::MissingReferenceError("RandomColor on " + Object().Name() + ": the object has no renderer");
  engine::Random& random = World().Random();
  engine::MaterialPropertyBlock block;
  // The range must leave out its upper bound: three colours allow indices 0 to 2. An empty list
  // draws no number here.
  if (!m_colors.empty()) block.SetColor("_Color", m_colors[random.Range(0, static_cast<int>(m_colors.size()))]);
  block.SetFloat("_Outline", World().Platform() == engine::PlatformKind::IPhone ? 0.015f : 0.0009f);
  renderer->SetPropertyBlock(block);
  const float factor = random.Range(0.9f, 1.4f);
  // This replaces the object's local scale instead of multiplying it; one factor for all axes
  // keeps the proportions of an evenly scaled object.
  GetTransform().SetLocalScale({factor, factor, factor});
}
