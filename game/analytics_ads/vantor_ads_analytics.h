// The analytics facade: the one door to the social SDK's app-event log. Creating it starts the
// SDK when needed; when that first initialisation completes it reports an app activation and
// loads the scene of build index 1, which is how the app moves from its start-up scene into
// the game. A resume reports an activation again. Events sent while the SDK is not yet
// initialised are kept and logged, in the order they were sent, as soon as it is: the start-up
// scene sends some (the first run, the ad manager's requests) before the SDK is ready. At most
// kMaxKeptEvents are kept, so an SDK that never starts cannot grow memory without end; later
// ones are dropped, with one warning.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/analytics_ads/tutorial_state.h"
#include "sdk/social/app_event.h"

namespace sdk {
class SocialSdk;
}

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

class VantorAdsAnalytics : public engine::Component {
 public:
  static constexpr size_t kMaxKeptEvents = 256;

  static void Register(engine::TypeRegistry& types);

  // The facade created last in `world`, or nullptr when there is none alive.
  static VantorAdsAnalytics* Instance(engine::World& world);

  // Logs an app event with a value to sum of 0 and the parameters (an empty dictionary when
  // none are given).
  void CustomEvent(std::string_view customEvent);
  void CustomEvent(std::string_view customEvent, const sdk::AppEventParameters& customEventParams);
  // The social SDK's standard tutorial-completion event for a state (its name is the content
  // id) or for a step (its decimal text), with no content type and success.
  void Tutorial(TutorialState tutorialState);
  void Tutorial(int step);
  // The social SDK's standard level-achieved event for a level.
  void LevelCompleted(int level);
  // With no content type (nullopt) the dictionary has no content-type key: the SDK's values
  // cannot be empty.
  void LogCompleteTutorialEvent(const std::optional<std::string>& contentData, const std::string& contentId,
                                bool success);
  void LogAchieveLevelEvent(const std::string& level);

  void OnCreated() override;
  void OnApplicationPaused(bool paused) override;

 private:
  // Class-wide, so events kept by a facade that went reach the log all the same.
  struct InstanceSlot {
    engine::Handle<VantorAdsAnalytics> facade;
    std::vector<sdk::AppEvent> kept;
    bool droppedSome = false;
  };

  // Logs the event when the SDK is initialised (after any kept ones), keeps it otherwise.
  void Log(std::string_view name, const sdk::AppEventParameters& parameters);
  // Hands the kept events to an initialised SDK, oldest first.
  static void DeliverKept(engine::World& world, sdk::SocialSdk& social);
};
