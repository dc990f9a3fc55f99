// The ad calls for UI code: each forwards to the current ad manager. Without an ad manager in
// the world a call fails with engine::MissingReferenceError, as any missing collaborator does.
#pragma once

#include "engine/core/component.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

class AdManager;

class VantorAdsManager : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // The facade created last in `world`, or nullptr when none is alive.
  static VantorAdsManager* Instance(engine::World& world);

  bool IsInterstitialAvailable();
  bool ShowInterstitial();
  bool IsRewardedVideoAvailable();
  void ShowRewardedVideo();

  void OnCreated() override;

 private:
  AdManager& Manager() const;
};
