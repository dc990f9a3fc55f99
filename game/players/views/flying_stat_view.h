// A racer's floating label: its place in the race, counted every _poolDelta seconds from the
// label's own position, and its country flag. The place is 1 plus the number of other base
// objects of _runtimeList that are level with or ahead of the label along Z; wired to a list
// that every label joins, it ranks the labels, which all trail their racers alike.
#pragma once

#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_element.h"
#include "engine/routines/routine.h"
#include "game/core/base_objects/base_component.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/session/session_players_variable.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {

class FlyingStatView : public GameCore::BaseObjects::BaseComponent {
 public:
  static void Register(engine::TypeRegistry& types);

  // Shows the flag of session player `id`'s country code (the flag package's atlas installed
  // for this world); no flag for an empty slot or a code without one. An id outside the
  // table is the caller's fault (std::out_of_range).
  void LinkPlayerID(int id);

  // Starts the place count for the label's whole life; the label object must be active.
  void Init() override;

 private:
  engine::Routine PlaceRoutine();
  void ShowPlace();

  engine::Handle<engine::TextElement> _text;
  engine::Handle<engine::SpriteRenderer> _flag;
  engine::Handle<Data::SessionPlayersVariable> _sessionPlayers;
  engine::Handle<GameCore::RuntimeLists::RuntimeList> _runtimeList;
  float _poolDelta = 0.5f;
  engine::Routine _worker;
};

}  // namespace GameLogic::Components
