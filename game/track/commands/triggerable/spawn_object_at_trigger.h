// Makes an object from a template under the zone's object, at its position (a splash, a
// broken piece); the zone's object owns it.
#pragma once

#include "engine/content/template_ref.h"
#include "game/track/zones/a_triggerable_so_command.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Commands::Triggerable {

class SpawnObjectAtTrigger : public ATriggerableSOCommand {
 public:
  static void Register(engine::TypeRegistry& types);

  void Execute(Components::Triggerable& invoker) override;

 private:
  engine::TemplateRef _object;
};

}  // namespace GameLogic::Commands::Triggerable
