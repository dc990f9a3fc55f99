// What the analytics service hands its values to, in game terms; the uploader turns each call
// into an app event.
#pragma once

#include "game/analytics_ads/death_type.h"

namespace GameLogic::Services::Analytics {

class IAnalyticsCallbackReceiver {
 public:
  virtual ~IAnalyticsCallbackReceiver() = default;

  virtual void FTUEStartLevel(int levelNum) = 0;
  virtual void FTUECompleteLevel(int levelNum) = 0;
  virtual void StartLevel(int levelNum) = 0;
  virtual void CompleteLevel(int levelNum) = 0;
  virtual void PlayerReviveRequest(int levelNum) = 0;
  virtual void PlayerReviewSuccess(int levelNum) = 0;
  virtual void PlayerDeath(float deathTime, int chunkID, int levelNum, DeathType deathType) = 0;
  virtual void InterstitialLoad() = 0;
  virtual void InterstitialShow() = 0;
};

}  // namespace GameLogic::Services::Analytics
