/*
 * Sends app events to the social SDK, or holds them until it is ready. The public event methods
 * build their parameters and end in Log, which either delivers at once or appends to a list in the
 * per-world slot. The Init callbacks started by OnCreated and OnApplicationPaused empty that list
 * through DeliverKept, and Log does so too before it sends a new event.
 */
#include "game/analytics_ads/vantor_ads_analytics.h"

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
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
  // An SDK that is already running gets no Init and no scene load, so a facade created later does
  // not send the game back to scene 1.
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  // The world and the SDK outlive the callback; this facade may not.
  engine::World& world = World();
  // Captures the world and the SDK but not this, which is also why DeliverKept is static. The kept
  // events go out before the scene load is asked for.
  social.Init([&world, &social] {
    social.ActivateApp();
    DeliverKept(world, social);
    world.Scenes().LoadScene(1);
  });
}

void VantorAdsAnalytics::OnApplicationPaused(bool paused) {
  if (paused) return;
  sdk::SocialSdk& social = GameLogic::OutsideServices::Of(World()).Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    engine::World& world = World();
    // Tries again when the SDK is still not initialised at a resume; unlike the callback in
    // OnCreated, this one loads no scene.
    social.Init([&world, &social] {
      social.ActivateApp();
      DeliverKept(world, social);
    });
  }
}

void VantorAdsAnalytics::CustomEvent(std::string_view customEvent) { CustomEvent(customEvent, {}); }

void VantorAdsAnalytics::CustomEvent(std::string_view customEvent, const sdk::AppEventParameters& customEventParams) {
  Log(customEvent, customEventParams);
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
  Log(names::CompletedTutorial, parameters);
}

void VantorAdsAnalytics::LogAchieveLevelEvent(const std::string& level) {
  sdk::AppEventParameters parameters{{std::string(names::Level), level}};
  Log(names::AchievedLevel, parameters);
}

void VantorAdsAnalytics::Log(std::string_view name, const sdk::AppEventParameters& parameters) {
  sdk::SocialSdk& social = GameLogic::OutsideServices::Of(World()).Social();
  if (social.IsInitialized()) {
    // Covers events still waiting although the SDK has become ready, so that a newer event cannot
    // overtake them.
    DeliverKept(World(), social);
    social.LogAppEvent(name, 0.0f, parameters);
    return;
  }
  InstanceSlot& slot = World().PerWorld<InstanceSlot>();
  // The first 256 events are kept; the 257th is dropped with the warning and those after it
  // silently.
  if (slot.kept.size() < kMaxKeptEvents) {
    slot.kept.push_back(sdk::AppEvent{std::string(name), 0.0f, parameters});
    return;
  }
  if (slot.droppedSome) return;
  slot.droppedSome = true;
  World().Log().Warning("VantorAdsAnalytics: the social SDK is not ready and " + std::to_string(kMaxKeptEvents) +
                            " events wait for it; later ones are dropped",
                        Object().Name());
}

void VantorAdsAnalytics::DeliverKept(engine::World& world, sdk::SocialSdk& social) {
  InstanceSlot& slot = world.PerWorld<InstanceSlot>();
  // Leaving early cannot strand a set droppedSome flag, as that is set only while the list is
  // full.
  if (slot.kept.empty()) return;
  // Taken out first: an event logged from within the SDK's log goes after these.
  std::vector<sdk::AppEvent> kept = std::move(slot.kept);
  slot.kept.clear();
  // Allows one new warning should the list ever fill up again.
  slot.droppedSome = false;
  for (const sdk::AppEvent& event : kept) social.LogAppEvent(event.name, event.valueToSum, event.parameters);
}
