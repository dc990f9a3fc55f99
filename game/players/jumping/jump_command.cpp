/*
 * Turns a command run on a base object into a jump of that object's Jumpable, looked up on each
 * run, so the asset itself holds no racer.
 */
#include "game/players/jumping/jump_command.h"

#include "engine/content/type_builder.h"
#include "game/core/base_objects/base_object.h"
#include "game/players/jumping/jumpable.h"

namespace GameLogic::Commands::Jumpable {

void JumpCommand::Register(engine::TypeRegistry& types) {
  types.Add<JumpCommand>("JumpCommand", "GameLogic.Commands.Jumpable")
      .Base<GameCore::BaseObjects::BaseObjectCommands::ABaseObjectSOCommand>();
}

void JumpCommand::Execute(GameCore::BaseObjects::BaseObject& baseObject) {
  Components::Jumpable* jumpable = baseObject.Component<Components::Jumpable>();
  // Jump tests CanJump again and also CanMove, so passing here does not yet mean a hop.
  if (jumpable && jumpable->CanJump().Value()) jumpable->Execute();
}

}  // namespace GameLogic::Commands::Jumpable
