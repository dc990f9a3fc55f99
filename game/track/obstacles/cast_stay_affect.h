// What a stay zone does on every entry that passes its racer check: arm the entering racer's
// stay timer with the zone's affector and allowed time.
#pragma once

#include "game/core/commands/i_command.h"

namespace GameLogic::Components {

class StayAffector;
class Triggerable;

class CastStayAffect : public GameCore::Commands::ICommand {
 public:
  CastStayAffect(StayAffector& affector, Triggerable& triggerable, float affectTime)
      : _affector(&affector), _triggerable(&triggerable), _affectTime(affectTime) {}

  void Execute() override;

 private:
  StayAffector* _affector;
  Triggerable* _triggerable;
  float _affectTime;
};

}  // namespace GameLogic::Components
