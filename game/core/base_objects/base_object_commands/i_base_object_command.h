// A command that acts on an entity: jump, play a sound, change scale, knock out.
#pragma once

namespace GameCore::BaseObjects {
class BaseObject;
}

namespace GameCore::BaseObjects::BaseObjectCommands {

class IBaseObjectCommand {
 public:
  virtual ~IBaseObjectCommand() = default;
  virtual void Execute(BaseObject& invoker) = 0;
};

}  // namespace GameCore::BaseObjects::BaseObjectCommands
