// The round's progress bar: one marker per racer slides from the bar's left end (the start)
// to its right end (the finish), the player's marker white, the others red. Markers are made
// by Show for racers that have none yet and stay until Finish.
//
// A marker whose racer is gone (an eliminated opponent) is removed at the next frame. With no
// racer spawned, no finish chunk, or the finish at the start (a start distance of 0) every
// marker stays at the left end: there is no way to measure progress.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class TypeRegistry;
}  // namespace engine
namespace GameLogic::Controllers {
class ChunkSpawner;
class PlayerSpawner;
}  // namespace GameLogic::Controllers

class ProgressBar : public engine::Component {
 public:
  using Items = std::vector<std::pair<engine::Handle<engine::SceneObject>, engine::Handle<engine::RectTransform>>>;

  static void Register(engine::TypeRegistry& types);

  // Activates the bar, adds a marker for every listed racer that has none, and measures the
  // distance from the first racer to the finish.
  void Show();
  // Deactivates the bar and destroys every marker.
  void Finish();

  void Update() override;

  const Items& Markers() const { return m_items; }
  float StartDistance() const { return m_startDistance; }

 private:
  // A copy of the template's picture and rectangle under the track.
  engine::RectTransform& MakeMarker(bool isPlayer);
  // 0 at the start, 1 at the finish or past it; 0 when progress cannot be measured.
  float Progress(const engine::SceneObject& racer) const;

  engine::Handle<engine::Image> m_template;
  engine::Handle<GameLogic::Controllers::ChunkSpawner> m_chunkSpawner;
  engine::Handle<GameLogic::Controllers::PlayerSpawner> m_players;
  engine::Handle<engine::RectTransform> m_track;
  Items m_items;
  float m_startDistance = 0.0f;
};
