/*
 * Passes ad queries and show requests to the world's AdManager, which is looked up again on every
 * call, so a replaced manager is picked up without any rewiring. A per-world slot holds a handle
 * to the facade created last, and Instance reads it back.
 */
#include "game/analytics_ads/vantor_ads_manager.h"

#include "engine/content/type_builder.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "game/analytics_ads/ad_manager.h"

namespace {

struct InstanceSlot {
  engine::Handle<VantorAdsManager> facade;
};

}  // namespace

void VantorAdsManager::Register(engine::TypeRegistry& types) {
  types.Add<VantorAdsManager>("VantorAdsManager", "").Method("ShowRewardedVideo", &VantorAdsManager::ShowRewardedVideo);
}

VantorAdsManager* VantorAdsManager::Instance(engine::World& world) { return world.PerWorld<InstanceSlot>().facade.Lock(); }

// A later facade overwrites the slot, so with two in one world the earlier one can no longer be
// reached through Instance.
void VantorAdsManager::OnCreated() { World().PerWorld<InstanceSlot>().facade = *this; }

bool VantorAdsManager::IsInterstitialAvailable() { return Manager().isInterstitialReady(); }
bool VantorAdsManager::ShowInterstitial() { return Manager().ShowInterstitial(); }
bool VantorAdsManager::IsRewardedVideoAvailable() { return Manager().isRewardedVideoAvailable(); }
void VantorAdsManager::ShowRewardedVideo() { Manager().ShowRewardedVideo(); }

// The error names this facade's object, so a failing UI call can be traced to its place in the
// scene.
AdManager& VantorAdsManager::Manager() const {
  AdManager* manager = AdManager::Instance(World());
  if (!manager) throw engine::MissingReferenceError("VantorAdsManager on " + Object().Name() + ": no AdManager is alive");
  return *manager;
}
