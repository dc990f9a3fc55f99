// Something a trigger zone does when a collider enters or leaves it. The zone passes itself,
// so the command reaches the collider that fired it (Target) and the zone's own base object.
#pragma once

namespace GameLogic::Components {
class Triggerable;
}

namespace GameLogic::Commands::Triggerable {

class ITrigerrableCommand {
 public:
  virtual ~ITrigerrableCommand() = default;
  virtual void Execute(Components::Triggerable& invoker) = 0;
};

}  // namespace GameLogic::Commands::Triggerable
