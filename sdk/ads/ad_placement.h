// The placement a rewarded video was shown in, with the reward it grants.
#pragma once

#include <string>

namespace sdk {

struct AdPlacement {
  std::string name;
  std::string rewardName;
  int rewardAmount = 0;

  // "placement: DefaultRewardedVideo, reward: Revive x1"
  std::string ToString() const;
};

}  // namespace sdk
