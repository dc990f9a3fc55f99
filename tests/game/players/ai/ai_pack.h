// tests/fixtures/ai_pack in a world with the engine's and the game's types plus the tests'
// counting decision, stepped by hand at 25 ms a frame.
#pragma once

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/ai/ai_logic.h"
#include "tests/support/game/game_pack.h"

namespace ai_test {

constexpr float kStep = 0.025f;

// Answers `_answer` and counts the questions, with the racer each came from.
class CountingLogic : public GameLogic::AI::AILogic {
 public:
  static void Register(engine::TypeRegistry& types) {
    types.Add<CountingLogic>("CountingLogic", "Tests").Base<GameLogic::AI::AILogic>().Field(
        "_answer", &CountingLogic::_answer, "what every question gets");
  }
  bool CanJump(GameCore::BaseObjects::BaseObject& invoker) override {
    ++asked;
    lastInvoker = &invoker;
    return _answer;
  }

  bool _answer = true;
  int asked = 0;
  GameCore::BaseObjects::BaseObject* lastInvoker = nullptr;
};

struct AiPack : hop_test::GamePack {
  AiPack() : GamePack("ai_pack", kStep, CountingLogic::Register) {}
};

using hop_test::Base;

}  // namespace ai_test
