// Plays the human player's racer with a policy: each frame the racer may move, the policy is
// asked whether to tap, and a tap is a press and release of the pointer where no control is,
// through the engine's real input, as a player's thumb would give it. The line ahead is judged
// by the opponents' own look-ahead ("ai/forward_raycaster" of the pack), never by a dead rate.
#pragma once

#include <stdexcept>

#include "app/autoplay/player_policy.h"

namespace engine {
class ContentLibrary;
class World;
}  // namespace engine
namespace GameCore::BaseObjects {
class BaseObject;
}
namespace GameCore::RuntimeLists {
class RuntimeList;
}
namespace GameCore::Variables {
class IntVariable;
}
namespace GameLogic::AI {
class ForwardRaycasterAI;
}

namespace autoplay {

class GameUi;

class RacePlayer {
 public:
  // Throws std::runtime_error naming what the pack lacks (the racer list, the player's id, the
  // look-ahead).
  RacePlayer(engine::World& world, engine::ContentLibrary& library, PlayerPolicy& policy);

  // The player's racer, or nullptr while it is not listed.
  GameCore::BaseObjects::BaseObject* Player() const;
  // Whether the player's racer may move: a round is on and it has not finished.
  bool Racing() const;
  // Before a frame: taps when the policy says so; true when it tapped.
  bool Step(GameUi& ui);

 private:
  engine::World& world_;
  PlayerPolicy& policy_;
  GameCore::RuntimeLists::RuntimeList& racers_;
  GameCore::Variables::IntVariable& playerId_;
  GameLogic::AI::ForwardRaycasterAI& lookAhead_;
};

}  // namespace autoplay
