// A danger pulse on demand (a zone's PunchSafeUnsafe sets it off): the obstacle keeps its
// state for _safeTime, turns dangerous for _unsafeTime, then turns safe. A new Punch during a
// pulse starts it over; CancelPunch ends it and makes the obstacle safe at once.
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

class ObstacleIdentitySafeUnsafePuncher : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  void Punch();
  void CancelPunch();

  // Game time left until the pulse switches the state next; a huge number when no pulse runs.
  // A look-ahead weighs it against the time a racer would stand on the obstacle's line.
  float SecondsToSwitch() const;

  void Init() override;
  // Disabling the component leaves the obstacle in the state the pulse had reached.
  void OnDisabled() override;

 private:
  engine::Routine Pulse(engine::Handle<ObstacleIdentity> identity);
  ObstacleIdentity& Identity() const;

  GameCore::Variables::FloatReference _safeTime;
  GameCore::Variables::FloatReference _unsafeTime;
  engine::Handle<ObstacleIdentity> _identity;
  engine::Routine _worker;
  double _switchAt = 0.0;
};

}  // namespace GameLogic::Components
