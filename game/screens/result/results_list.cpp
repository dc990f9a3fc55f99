/*
 * Fills the result rows at each show from two sources: the round's finishers take the top rows in
 * the order the handler gives them, and the eliminated racers follow directly below. The number of
 * finishers is the offset that joins the two parts and also finds the row for the marker. Row()
 * turns an index without a live row into null, which both loops skip.
 */
#include "game/screens/result/results_list.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/animation/clip_animation.h"
#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/players/jumping/player_identity.h"
#include "game/players/views/required_field.h"
#include "game/screens/result/results_list_container.h"
#include "game/session/complete_round_handler.h"
#include "game/session/session_players_data.h"

namespace UILogic::ResultScreen {

using GameLogic::Components::RequiredField;

void ResultsList::Register(engine::TypeRegistry& types) {
  types.Add<ResultsList>("ResultsList", "UILogic.ResultScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_background", &ResultsList::_background, "shown after a win, hidden after a loss")
      .Field("_isPlayerLost", &ResultsList::_isPlayerLost, "the player-lost flag")
      .Field("_completeRoundHandler", &ResultsList::_completeRoundHandler, "gives the round's finishers")
      .Field("_sessionPlayers", &ResultsList::_sessionPlayers, "the session player table")
      .Field("_currentRound", &ResultsList::_currentRound, "the round just played, from 0")
      .Field("_containers", &ResultsList::_containers, "the rows, top to bottom; one per racer of the session")
      .Field("m_lostAnimation", &ResultsList::m_lostAnimation, "the marker put on the first eliminated row");
}

void ResultsList::Show() {
  ScreenLogicExtension::Show();
  const std::shared_ptr<GameLogic::Data::SessionPlayersData>& held = _sessionPlayers.Value();
  if (!held) throw engine::MissingReferenceError(engine::ComponentFault(*this, "_sessionPlayers holds no table"));
  const GameLogic::Data::SessionPlayersData& table = *held;
  const auto& completed = RequiredField(_completeRoundHandler, *this, "_completeRoundHandler").CompletedPlayers();
  const size_t finishers = completed.size();
  for (size_t i = 0; i < finishers; ++i) {
    ResultsListContainer* row = Row(i);
    const GameLogic::Components::PlayerIdentity* racer = completed[i].Lock();
    // A skipped entry leaves its row as it was; later finishers do not move up.
    if (!row || !racer) continue;
    const int id = racer->PlayerID().Value();
    // The racer's id is the index into the session table, so an id outside it, or one with an
    // empty entry, is passed over before the entry is read.
    if (id < 0 || static_cast<size_t>(id) >= table.SessionPlayers().size() || !table.SessionPlayers()[id]) continue;
    row->UpdateUI(*table.SessionPlayers()[static_cast<size_t>(id)], false);
  }
  // Rounds past the table have no one eliminated in them.
  const int lastRound = std::min<int64_t>(_currentRound.Value(), static_cast<int64_t>(table.LostPlayers().size()) - 1);
  // Entry k goes to row finishers + k: with five finishers and lastRound 2, entries 2, 1 and 0
  // fill rows 7, 6 and 5. An empty table gives lastRound -1 and no pass.
  for (int k = lastRound; k >= 0; --k) {
    ResultsListContainer* row = Row(finishers + static_cast<size_t>(k));
    if (!row || !table.LostPlayers()[static_cast<size_t>(k)]) continue;
    row->UpdateUI(*table.LostPlayers()[static_cast<size_t>(k)], true);
  }
  RequiredField(_background, *this, "_background").Object().SetActive(!_isPlayerLost.Value());

  // The marker is required at every show, even if no row is left for it; by now the rows and the
  // background are set.
  engine::RectTransform& marker = RequiredField(m_lostAnimation, *this, "m_lostAnimation");
  // Index finishers is the first row below the finishers. When they take up all the rows this is
  // null, and the marker is neither moved nor started.
  if (ResultsListContainer* firstLost = Row(finishers)) {
    marker.GetTransform().SetParent(&firstLost->GetTransform(), false);
    // Set after the change of parent, because an anchored position is relative to the parent.
    marker.SetAnchoredPosition({0.0f, 0.0f});
    marker.Object().SetActive(true);
    // The animation is optional; without one the marker is just shown.
    if (auto* animation = marker.Object().GetComponent<engine::ClipAnimation>()) animation->Play();
  }
}

// Both loops pass indices that may lie beyond the rows, so the bound is tested before the vector
// is read; a row that is gone gives null as well.
ResultsListContainer* ResultsList::Row(size_t index) const {
  return index < _containers.size() ? _containers[index].Lock() : nullptr;
}

}  // namespace UILogic::ResultScreen
