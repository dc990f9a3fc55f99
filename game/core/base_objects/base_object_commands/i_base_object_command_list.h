// A per-entity event: commands run against the base object bound by Init. Lists hold their
// commands by address and never own them.
#pragma once

#include "game/core/base_objects/base_object_commands/i_base_object_command.h"

namespace GameCore::BaseObjects::BaseObjectCommands {

class IBaseObjectCommandList : public IBaseObjectCommand {
 public:
  virtual void Init(BaseObject& invoker) = 0;
  virtual void Insert(IBaseObjectCommand* command) = 0;
  virtual void Remove(IBaseObjectCommand* command) = 0;
};

}  // namespace GameCore::BaseObjects::BaseObjectCommands
