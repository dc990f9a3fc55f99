// The game's door to analytics. Gameplay calls the entry points in game terms (a level
// started, the player died); the service works the event's values out of the shared variables,
// the racer and the track, and hands them to its receiver. An entry point never lets a failure
// reach its caller: it logs the error and sends nothing. At Init the service also reports every
// interstitial that opens ("InterstitialLoad") and closes ("InterstitialShow").
#pragma once

#include <memory>
#include <string>

#include "game/analytics_ads/death_type.h"
#include "game/analytics_ads/i_analytics_callback_receiver.h"
#include "game/core/services/a_service.h"
#include "game/core/variables/float_reference.h"
#include "game/core/variables/int_reference.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Components {
class PlayerIdentity;
}

namespace GameLogic::Services::Analytics {

class AnalyticsProxyService : public GameCore::Services::AService {
 public:
  static void Register(engine::TypeRegistry& types);

  AnalyticsProxyService();

  // A fresh uploader as the receiver, and the interstitial opened and closed subscriptions,
  // which last as long as the service.
  void Init() override;

  // A session's first round starts; at level 0 the first-time event comes first.
  void OnStartLevel();
  // A session ends with the player not lost, before the level is raised.
  void OnCompleteLevel();
  // A racer was knocked out or eliminated; only the human player's racer is reported, with
  // its line's chunk and the seconds of game time since the round started.
  void OnPlayerDeath(Components::PlayerIdentity& identity, DeathType deathType);
  void OnPlayerRevieweRequest();
  void OnPlayerReviewSuccess();

  // Each forwards its arguments unchanged to the receiver.
  virtual void FTUEStartLevel(int levelNum);
  virtual void FTUECompleteLevel(int levelNum);
  virtual void StartLevel(int levelNum);
  virtual void CompleteLevel(int levelNum);
  virtual void PlayerReviveRequest(int levelNum);
  virtual void PlayerReviewSuccess(int levelNum);
  virtual void PlayerDeath(float deathTime, int chunkID, int levelNum, DeathType deathType);
  virtual void InterstitialLoad();
  virtual void InterstitialShow();

  GameCore::Variables::FloatReference _roundStartTime;
  GameCore::Variables::IntReference _currentLevel;
  GameCore::Variables::IntReference _actualPlayerID;

 protected:
  // A debugging hook that receives a line for each forwarded call; it does nothing here.
  virtual void LogEvent(const std::string& text);

 private:
  // Runs `body`, logging whatever it throws instead of passing it on.
  template <class F>
  void Contained(F&& body);

  std::unique_ptr<IAnalyticsCallbackReceiver> _target;
  std::string _deathLine;  // the knock-out's debugging line, built in kept memory mid-race
};

}  // namespace GameLogic::Services::Analytics
