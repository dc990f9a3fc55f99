// How far a point lies from the camera point along the track (world Z), measured in lines:
// in range up to _rangeLength lines of _jumpDistance each, either way. The camera point's
// position is read at every call. Distant sounds use it to fade out.
#pragma once

#include "engine/content/asset.h"
#include "engine/math/math.h"
#include "game/core/variables/float_reference.h"
#include "game/core/variables/transform_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Data {

class PlayerLinesRange : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  bool IsInRange(const engine::Vec3& lookPoint) const;
  // 1 at the camera point, 0 at the edge of the range, negative beyond it.
  float Range(const engine::Vec3& lookPoint) const;

 private:
  float DistanceZ(const engine::Vec3& lookPoint) const;
  float RangeLength() const { return _jumpDistance.Value() * _rangeLength.Value(); }

  GameCore::Variables::TransformReference _cameraPoint;
  GameCore::Variables::FloatReference _jumpDistance;
  GameCore::Variables::FloatReference _rangeLength;
};

}  // namespace GameLogic::Data
