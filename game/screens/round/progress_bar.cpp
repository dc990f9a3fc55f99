/*
 * Turns each racer's straight-line distance to the finish into a marker position on the bar. Show
 * pairs racers with markers in m_items and measures m_startDistance, the scale that Update uses
 * through Progress to move the markers. Update also drops pairs that have lost a side, and Finish
 * destroys the markers that are left. The pairs hold handles, so an object destroyed elsewhere is
 * noticed by a failed Lock.
 */
#include "game/screens/round/progress_bar.h"

#include <algorithm>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/players/jumping/player_identity.h"
#include "game/players/views/required_field.h"
#include "game/session/player_spawner.h"
#include "game/track/chunks/chunk_spawner.h"

using GameLogic::Components::RequiredField;

void ProgressBar::Register(engine::TypeRegistry& types) {
  types.Add<ProgressBar>("ProgressBar", "")
      .Field("m_template", &ProgressBar::m_template, "the marker, copied once per racer")
      .Field("m_chunkSpawner", &ProgressBar::m_chunkSpawner, "gives the finish chunk")
      .Field("m_players", &ProgressBar::m_players, "gives the racers and the player's id")
      .Field("m_track", &ProgressBar::m_track, "the bar; markers are its children")
      .Method("Show", &ProgressBar::Show)
      .Method("Finish", &ProgressBar::Finish);
}

void ProgressBar::Show() {
  Object().SetActive(true);
  GameLogic::Controllers::PlayerSpawner& players = RequiredField(m_players, *this, "m_players");
  auto& racers = players.SpawnedPlayers().Get().Objects();
  for (const auto& entry : racers) {
    GameCore::BaseObjects::BaseObject* racer = entry.Lock();
    if (!racer) continue;
    engine::SceneObject& object = racer->Object();
    // Racers are compared by object, so a repeated Show does not give one of them a second marker.
    const bool known = std::any_of(m_items.begin(), m_items.end(),
                                   [&](const auto& item) { return item.first.Lock() == &object; });
    if (known) continue;
    auto* identity = racer->Component<GameLogic::Components::PlayerIdentity>();
    // A racer without a PlayerIdentity counts as an opponent.
    const bool isPlayer = identity && identity->PlayerID().Value() == players.ActualPlayerId().Value();
    m_items.emplace_back(object, MakeMarker(isPlayer));
  }
  // Reset first: if the finish or the first racer is missing, Progress must see 0 and not the
  // distance of an earlier round.
  m_startDistance = 0.0f;
  const engine::SceneObject* finish = RequiredField(m_chunkSpawner, *this, "m_chunkSpawner").FinishChunk().Lock();
  GameCore::BaseObjects::BaseObject* first = racers.empty() ? nullptr : racers.front().Lock();
  // One distance serves as the scale for every racer. A racer that starts farther from the finish
  // than the first one stays at the left end until it comes within that distance.
  if (finish && first)
    m_startDistance = glm::distance(first->Object().GetTransform().Position(), finish->GetTransform().Position());
}

void ProgressBar::Finish() {
  Object().SetActive(false);
  for (const auto& item : m_items)
    if (engine::RectTransform* marker = item.second.Lock()) World().Destroy(marker->Object());
  // With the list empty, the next Show knows no racer and makes new markers for all it finds.
  m_items.clear();
}

void ProgressBar::Update() {
  engine::RectTransform* track = m_track.Lock();
  if (!track) return;
  const float width = track->Width();
  std::erase_if(m_items, [&](const auto& item) {
    engine::RectTransform* marker = item.second.Lock();
    const engine::SceneObject* racer = item.first.Lock();
    // A racer waiting to be destroyed may still lock, so its flag is checked as well; otherwise
    // its marker would stay longer.
    if (!racer || racer->IsPendingDestroy()) {
      if (marker) World().Destroy(marker->Object());
      return true;
    }
    if (!marker) return true;
    // Only x moves, y stays as it was. Halfway to the finish on a track 400 wide, x is 200.
    marker->SetAnchoredPosition({Progress(*racer) * width, marker->AnchoredPosition().y});
    return false;
  });
}

engine::RectTransform& ProgressBar::MakeMarker(bool isPlayer) {
  const engine::Image& source = RequiredField(m_template, *this, "m_template");
  engine::RectTransform& track = RequiredField(m_track, *this, "m_track");
  // The copy is put together from a new object, so it takes over only the name, rectangle and
  // sprite set here, not other components or children of the template.
  engine::SceneObject& copy = World().CreateObject(source.Object().Name(), &track.GetTransform());
  engine::RectTransform& rect = copy.AddComponent<engine::RectTransform>();
  if (const engine::RectTransform* shape = source.GetRectTransform()) {
    rect.SetAnchorMin(shape->AnchorMin());
    rect.SetAnchorMax(shape->AnchorMax());
    rect.SetPivot(shape->Pivot());
    rect.SetSizeDelta(shape->SizeDelta());
    rect.SetAnchoredPosition(shape->AnchoredPosition());
  }
  engine::Image& image = copy.AddComponent<engine::Image>();
  image.SetSprite(source.Sprite());
  // Keeps the markers from catching taps meant for something under them.
  image.SetRaycastTarget(false);
  image.SetColor(isPlayer ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
  copy.SetActive(true);
  return rect;
}

float ProgressBar::Progress(const engine::SceneObject& racer) const {
  const engine::SceneObject* finish = m_chunkSpawner.IsMissing() ? nullptr : m_chunkSpawner.Get().FinishChunk().Lock();
  // Also guards the division below against a start distance of 0.
  if (!finish || m_startDistance <= 0.0f) return 0.0f;
  const float d = glm::distance(racer.GetTransform().Position(), finish->GetTransform().Position());
  // With a start distance of 200 and 50 left, 1 - 50 / 200 gives 0.75. A racer farther away than
  // the start distance would give a negative value, which the clamp turns into 0.
  return std::clamp(1.0f - d / m_startDistance, 0.0f, 1.0f);
}
