/*
 * Measures depth along world Z against a length of _jumpDistance times _rangeLength; IsInRange and
 * Range share both figures, so a point in range never gets a negative Range.
 */
#include "game/session/player_lines_range.h"

#include <cmath>

#include "engine/content/type_builder.h"
#include "engine/core/scene_object.h"

namespace GameLogic::Data {

void PlayerLinesRange::Register(engine::TypeRegistry& types) {
  types.Add<PlayerLinesRange>("PlayerLinesRange", "GameLogic.Data")
      .Field("_cameraPoint", &PlayerLinesRange::_cameraPoint, "the camera point that distances are measured from")
      .Field("_jumpDistance", &PlayerLinesRange::_jumpDistance, "length of one line along world Z")
      .Field("_rangeLength", &PlayerLinesRange::_rangeLength, "number of lines in range");
}

bool PlayerLinesRange::IsInRange(const engine::Vec3& lookPoint) const { return DistanceZ(lookPoint) <= RangeLength(); }

float PlayerLinesRange::Range(const engine::Vec3& lookPoint) const {
  const float length = RangeLength();
  // A range of no length would divide by zero: it holds the camera point's depth alone.
  if (length <= 0.0f) return DistanceZ(lookPoint) <= 0.0f ? 1.0f : -1.0f;
  // With lines of length 2 and 5 lines in range the length is 10: a point 4 away gives 0.6, one 10
  // away gives 0 and one 15 away gives -0.5.
  return 1.0f - DistanceZ(lookPoint) / length;
}

float PlayerLinesRange::DistanceZ(const engine::Vec3& lookPoint) const {
  return std::abs(lookPoint.z - _cameraPoint.Value().Get().GetTransform().Position().z);
}

}  // namespace GameLogic::Data
