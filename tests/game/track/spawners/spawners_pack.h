// tests/fixtures/spawners_pack in a world with the engine's and the game's types, stepped by
// hand at 25 ms a frame.
#pragma once

#include "game/core/base_objects/base_object.h"
#include "tests/support/game/game_pack.h"

namespace spawners_test {

constexpr float kStep = 0.025f;

struct SpawnersPack : hop_test::GamePack {
  SpawnersPack() : GamePack("spawners_pack", kStep) {}
};

using hop_test::Base;

}  // namespace spawners_test
