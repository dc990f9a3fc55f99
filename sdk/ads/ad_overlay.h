// What a shown full-screen ad puts in front of the game, for the front ends to draw: the kind
// of ad, its placement, its length and the time left, a close control, and for a rewarded
// video whether it pays its reward (watched to the end).
#pragma once

#include <string>

namespace sdk {

enum class AdFormat { Interstitial, RewardedVideo };

struct AdOverlay {
  AdFormat format = AdFormat::Interstitial;
  std::string placement;  // the rewarded video's placement; empty for an interstitial
  double length = 0.0;    // seconds of real time
  double timeLeft = 0.0;
  bool paysReward = false;  // a rewarded video pays when it reaches its end, not when closed early
};

// "interstitial" or "rewarded video"
const char* AdFormatName(AdFormat format);

}  // namespace sdk
