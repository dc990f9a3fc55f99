// tests/fixtures/views_pack in a world with the engine's, the camera package's and the game's
// types, stepped by hand at 40 ms a frame.
#pragma once

#include <string_view>

#include "engine/content/template_ref.h"
#include "game/core/base_objects/base_object.h"
#include "sdk/camera/camera_shake_impulse.h"
#include "sdk/geo/flag_atlas.h"
#include "tests/support/disk_files.h"
#include "tests/support/fixtures.h"
#include "tests/support/game/game_pack.h"

namespace views_test {

constexpr float kStep = 0.04f;

// The country flags of the default content pack.
inline sdk::FlagAtlas ShippedFlagAtlas() {
  return sdk::FlagAtlas::Load(hop_test::DiskFiles(), hop_test::FixturesDirectory() / ".." / ".." / "content" / sdk::kFlagAtlasIndexPath);
}

struct ViewsPack : hop_test::GamePack {
  ViewsPack() : GamePack("views_pack", kStep, sdk::CameraShakeImpulse::Register) {}
  engine::TemplateRef Template(std::string_view path) { return engine::TemplateRef(*library->FindTemplate(path), *library); }
};

using hop_test::Base;

}  // namespace views_test
