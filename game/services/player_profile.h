// Keeps the first-run flag of the device: at its start it reads and clears "FirstRun" (saving
// the store at once) and, on the very first run, reports the tutorial state Start to
// analytics (the facade keeps it until the social SDK is ready). The flag is one class-wide
// value per world.
#pragma once

#include "engine/core/component.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace GameLogic::Services {

class PlayerProfile : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // Whether this run is the first on the device; false until a profile has read the flag.
  static bool IsFirstRun(engine::World& world);

  // Reads the stored flag into IsFirstRun, then stores 0 and saves.
  void GetFirstRun();

  void Start() override;

 private:
  struct FirstRunSlot {
    bool isFirstRun = false;
  };
};

}  // namespace GameLogic::Services
