// A computer opponent's finger: while the racer is enabled it wakes every _clockDelta seconds
// of game time and asks its decision asset whether to jump; a yes runs _commands, which hold
// the racer's Jumpable, provided the racer may move. The first decision comes one interval
// after the racer is enabled (spawn or respawn). While the racer may not move the clock keeps
// deciding, but nothing jumps; the jump's own guards still drop a tick that comes too soon.
#pragma once

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/commands/command_list.h"
#include "game/core/variables/float_reference.h"
#include "game/players/ai/ai_logic.h"
#include "game/players/jumping/player_identity.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class Clock : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // One decision: the logic is asked first, every tick, even when the racer may not move.
  // Throws engine::MissingReferenceError when _logic is not set or the racer has no
  // PlayerIdentity.
  void Tick();

  // Seconds between two decisions, as the next wait will read it.
  float ClockDelta() const { return _clockDelta.Value(); }

  // What a yes runs; the racer's Jumpable joins it at initialisation, code may add more.
  GameCore::Commands::CommandList& Commands() { return _commands; }

  void Init() override;
  void EnableObject() override;
  void DisableObject() override;
  void OnDestroyed() override;

 private:
  engine::Routine TickRoutine();

  GameCore::Variables::FloatReference _clockDelta;
  engine::Handle<AI::AILogic> _logic;
  GameCore::Commands::CommandList _commands;
  engine::Routine _worker;
  engine::Handle<PlayerIdentity> _identity;
};

}  // namespace GameLogic::Components
