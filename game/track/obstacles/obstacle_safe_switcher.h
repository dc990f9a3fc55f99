// Makes an obstacle blink between safe and dangerous for as long as its base object is
// enabled: the first period is the current state's time plus a random start delay, so a row
// of equal obstacles does not blink in step; every later period is exactly SafeTime or
// DangerousTime. Disabling stops the blinking where it is; enabling starts it again from the
// state it was left in.
#pragma once

#include "engine/core/handle.h"
#include "engine/routines/routine.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/variables/float_reference.h"
#include "game/track/obstacles/obstacle_identity.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class ObstacleSafeSwitcher : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // Stops the blinking; for designers to bind.
  void StopWorker();

  // Game time left until the blinking switches the state next; a huge number when it is not
  // blinking. A look-ahead weighs it against the time a hop takes.
  float SecondsToSwitch() const;

  void Init() override;
  void EnableObject() override;
  void DisableObject() override;

  GameCore::Variables::FloatReference SafeTime;
  GameCore::Variables::FloatReference DangerousTime;
  GameCore::Variables::FloatReference MinRandomStartDelay;
  GameCore::Variables::FloatReference MaxRandomStartDelay;

 private:
  engine::Routine Switching(engine::Handle<ObstacleIdentity> identity);
  float PeriodOf(bool isSafe) const { return isSafe ? SafeTime.Value() : DangerousTime.Value(); }

  engine::Handle<ObstacleIdentity> _identity;
  engine::Routine _worker;
  double _switchAt = 0.0;
};

}  // namespace GameLogic::Components
