/*
 * Joins a placement's name and its reward into readable text.
 */
#include "sdk/ads/ad_placement.h"

namespace sdk {

std::string AdPlacement::ToString() const {
  return "placement: " + name + ", reward: " + rewardName + " x" + std::to_string(rewardAmount);
}

}  // namespace sdk
