// Base of designer-made command assets that act on an entity.
#pragma once

#include "engine/content/asset.h"
#include "game/core/base_objects/base_object_commands/i_base_object_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::BaseObjects::BaseObjectCommands {

class ABaseObjectSOCommand : public engine::Asset, public IBaseObjectCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(BaseObject& baseObject) override = 0;
};

}  // namespace GameCore::BaseObjects::BaseObjectCommands
