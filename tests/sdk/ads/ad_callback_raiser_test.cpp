/*
 * Checks the link from a callback's name to the callback itself. A raiser is built over an
 * AdCallbacks object; Raise finds one event by name and passes it the part of AdCallbackArgs that
 * it takes. The fixture puts a counter on each event, keyed by the event's own name, so a name
 * tied to the wrong event shows up as a wrong key.
 */
#include "sdk/ads/ad_callback_raiser.h"

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace sdk {
namespace {

// Subscribes a counter to each of the twenty callbacks, by the callback's own member.
class AdCallbackRaiserTest : public ::testing::Test {
 protected:
  AdCallbackRaiserTest() {
    // The parameter pack lets one lambda fit events with no argument, a bool, a placement or an
    // error. It captures this, so the events must not be raised after the fixture is gone.
    auto count = [this](const char* name) { return [this, name](auto&&...) { ++counts[name]; }; };
    c.RewardedVideoAdOpenedEvent.Subscribe(count("RewardedVideoAdOpenedEvent"));
    c.RewardedVideoAdClosedEvent.Subscribe(count("RewardedVideoAdClosedEvent"));
    c.RewardedVideoAvailabilityChangedEvent.Subscribe(count("RewardedVideoAvailabilityChangedEvent"));
    c.RewardedVideoAdStartedEvent.Subscribe(count("RewardedVideoAdStartedEvent"));
    c.RewardedVideoAdEndedEvent.Subscribe(count("RewardedVideoAdEndedEvent"));
    c.RewardedVideoAdRewardedEvent.Subscribe(count("RewardedVideoAdRewardedEvent"));
    c.RewardedVideoAdShowFailedEvent.Subscribe(count("RewardedVideoAdShowFailedEvent"));
    c.InterstitialAdReadyEvent.Subscribe(count("InterstitialAdReadyEvent"));
    c.InterstitialAdLoadFailedEvent.Subscribe(count("InterstitialAdLoadFailedEvent"));
    c.InterstitialAdShowSucceededEvent.Subscribe(count("InterstitialAdShowSucceededEvent"));
    c.InterstitialAdShowFailedEvent.Subscribe(count("InterstitialAdShowFailedEvent"));
    c.InterstitialAdClickedEvent.Subscribe(count("InterstitialAdClickedEvent"));
    c.InterstitialAdOpenedEvent.Subscribe(count("InterstitialAdOpenedEvent"));
    c.InterstitialAdClosedEvent.Subscribe(count("InterstitialAdClosedEvent"));
    c.BannerAdLoadedEvent.Subscribe(count("BannerAdLoadedEvent"));
    c.BannerAdLoadFailedEvent.Subscribe(count("BannerAdLoadFailedEvent"));
    c.BannerAdClickedEvent.Subscribe(count("BannerAdClickedEvent"));
    c.BannerAdScreenPresentedEvent.Subscribe(count("BannerAdScreenPresentedEvent"));
    c.BannerAdScreenDismissedEvent.Subscribe(count("BannerAdScreenDismissedEvent"));
    c.BannerAdLeftApplicationEvent.Subscribe(count("BannerAdLeftApplicationEvent"));
  }

  // Declared before raiser, which is built from it.
  AdCallbacks c;
  AdCallbackRaiser raiser{c};
  std::map<std::string, int> counts;
};

TEST_F(AdCallbackRaiserTest, EachNameRaisesExactlyItsOwnCallback) {
  // One counter per event, so a Subscribe left out of the constructor shows up here, before the
  // names are tried.
  ASSERT_EQ(c.SubscriberCount(), 20);
  const auto& names = AdCallbackRaiser::Names();
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 20u);
  for (std::string_view name : names) {
    SCOPED_TRACE(name);
    // After the clear, counts holds only what this one Raise reached: a single entry with value 1
    // means no other event fired and this one fired once.
    counts.clear();
    raiser.Raise(name);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.begin()->first, name);
    EXPECT_EQ(counts.begin()->second, 1);
  }
}

TEST_F(AdCallbackRaiserTest, ArgumentsReachTheHandlers) {
  // Starts as true, so the false checked below must have come through the event.
  bool available = true;
  AdPlacement placement;
  std::vector<AdError> errors;
  c.RewardedVideoAvailabilityChangedEvent.Subscribe([&](bool a) { available = a; });
  c.RewardedVideoAdRewardedEvent.Subscribe([&](const AdPlacement& p) { placement = p; });
  // The four events that carry an AdError share one type, so their addresses fit in one list.
  for (auto* event : {&c.RewardedVideoAdShowFailedEvent, &c.InterstitialAdLoadFailedEvent,
                      &c.InterstitialAdShowFailedEvent, &c.BannerAdLoadFailedEvent})
    event->Subscribe([&](const AdError& e) { errors.push_back(e); });

  AdCallbackArgs args;
  args.available = false;
  args.placement = {"Revive", "Life", 2};
  args.error = {520, "Network unavailable"};
  // Each event gets the same args and takes only its own part, so errors ends with 4 entries, one
  // from each failure event.
  for (std::string_view name : AdCallbackRaiser::Names()) raiser.Raise(name, args);

  EXPECT_FALSE(available);
  EXPECT_EQ(placement.name, "Revive");
  EXPECT_EQ(placement.rewardName, "Life");
  EXPECT_EQ(placement.rewardAmount, 2);
  ASSERT_EQ(errors.size(), 4u);
  for (const AdError& e : errors) {
    EXPECT_EQ(e.code, 520);
    EXPECT_EQ(e.description, "Network unavailable");
  }
}

TEST_F(AdCallbackRaiserTest, AnUnknownNameIsRefused) {
  // Resembles InterstitialAdReadyEvent and BannerAdLoadedEvent but is not a known name. It throws
  // without raising anything, as the empty counts show.
  EXPECT_THROW(raiser.Raise("InterstitialAdLoadedEvent"), std::invalid_argument);
  EXPECT_TRUE(counts.empty());
}

TEST(AdCallbacks, SubscriberCountFallsToZeroWhenEveryListenerLetsGo) {
  AdCallbacks c;
  const SubscriptionId opened = c.InterstitialAdOpenedEvent.Subscribe([] {});
  const SubscriptionId closed = c.InterstitialAdClosedEvent.Subscribe([] {});
  const SubscriptionId failed = c.BannerAdLoadFailedEvent.Subscribe([](const AdError&) {});
  EXPECT_EQ(c.SubscriberCount(), 3);
  // Each id goes back to the event whose Subscribe returned it.
  c.InterstitialAdOpenedEvent.Unsubscribe(opened);
  c.InterstitialAdClosedEvent.Unsubscribe(closed);
  c.BannerAdLoadFailedEvent.Unsubscribe(failed);
  EXPECT_EQ(c.SubscriberCount(), 0);
}

}  // namespace
}  // namespace sdk
