#include "game/analytics_ads/vantor_ads_analytics.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/scenes/scene_manager.h"
#include "game/analytics_ads/outside_services.h"
#include "sdk/social/app_event_names.h"
#include "sdk/social/social_sdk.h"

namespace names = sdk::app_event_names;

void VantorAdsAnalytics::Register(engine::TypeRegistry& types) { types.Add<VantorAdsAnalytics>("VantorAdsAnalytics", ""); }

VantorAdsAnalytics* VantorAdsAnalytics::Instance(engine::World& world) {
  return world.PerWorld<InstanceSlot>().facade.Lock();
}

void VantorAdsAnalytics::OnCreated() {
  World().PerWorld<InstanceSlot>().facade = *this;
  sdk::SocialSdk& social = GameLogic::OutsideServices::Of(World()).Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  // The world and the SDK outlive the callback; this facade may not.
  engine::World& world = World();
  social.Init([&world, &social] {
    social.ActivateApp();
    world.Scenes().LoadScene(1);
  });
}

void VantorAdsAnalytics::OnApplicationPaused(bool paused) {
  if (paused) return;
  sdk::SocialSdk& social = GameLogic::OutsideServices::Of(World()).Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    social.Init([&social] { social.ActivateApp(); });
  }
}

void VantorAdsAnalytics::CustomEvent(std::string_view customEvent) { CustomEvent(customEvent, {}); }

void VantorAdsAnalytics::CustomEvent(std::string_view customEvent, const sdk::AppEventParameters& customEventParams) {
  sdk::SocialSdk& social = GameLogic::OutsideServices::Of(World()).Social();
  if (social.IsInitialized()) social.LogAppEvent(customEvent, 0.0f, customEventParams);
}

void VantorAdsAnalytics::Tutorial(TutorialState tutorialState) {
  LogCompleteTutorialEvent(std::nullopt, std::string(TutorialStateName(tutorialState)), true);
}

void VantorAdsAnalytics::Tutorial(int step) { LogCompleteTutorialEvent(std::nullopt, std::to_string(step), true); }

void VantorAdsAnalytics::LevelCompleted(int level) { LogAchieveLevelEvent(std::to_string(level)); }

void VantorAdsAnalytics::LogCompleteTutorialEvent(const std::optional<std::string>& contentData,
                                                  const std::string& contentId, bool success) {
  sdk::AppEventParameters parameters{{std::string(names::ContentId), contentId},
                                     {std::string(names::Success), success ? 1 : 0}};
  if (contentData) parameters.emplace(names::ContentType, *contentData);
  sdk::SocialSdk& social = GameLogic::OutsideServices::Of(World()).Social();
  if (social.IsInitialized()) social.LogAppEvent(names::CompletedTutorial, 0.0f, parameters);
}

void VantorAdsAnalytics::LogAchieveLevelEvent(const std::string& level) {
  sdk::AppEventParameters parameters{{std::string(names::Level), level}};
  sdk::SocialSdk& social = GameLogic::OutsideServices::Of(World()).Social();
  if (social.IsInitialized()) social.LogAppEvent(names::AchievedLevel, 0.0f, parameters);
}
