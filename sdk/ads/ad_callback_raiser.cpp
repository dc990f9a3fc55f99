/*
 * Maps each ad callback's name to a small function that raises it, so code holding only a string
 * can fire the matching event. One constexpr table holds the pairs; the name list is copied from
 * it at compile time, so both keep the same order. Raise searches the table and passes the
 * arguments on to the chosen function, which picks the field its event needs.
 */
#include "sdk/ads/ad_callback_raiser.h"

#include <stdexcept>
#include <string>

namespace sdk {

namespace {

// One row of the table. The lambdas in the rows capture nothing, so they convert to plain function
// pointers and the table can be constexpr. Events without an argument ignore `args`.
struct Entry {
  std::string_view name;
  void (*raise)(AdCallbacks& callbacks, const AdCallbackArgs& args);
};

// clang-format off
constexpr std::array<Entry, AdCallbackRaiser::kCallbackCount> kEntries = {{
    {"RewardedVideoAdOpenedEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.RewardedVideoAdOpenedEvent.Raise(); }},
    {"RewardedVideoAdClosedEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.RewardedVideoAdClosedEvent.Raise(); }},
    {"RewardedVideoAvailabilityChangedEvent", [](AdCallbacks& c, const AdCallbackArgs& a) { c.RewardedVideoAvailabilityChangedEvent.Raise(a.available); }},
    {"RewardedVideoAdStartedEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.RewardedVideoAdStartedEvent.Raise(); }},
    {"RewardedVideoAdEndedEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.RewardedVideoAdEndedEvent.Raise(); }},
    {"RewardedVideoAdRewardedEvent", [](AdCallbacks& c, const AdCallbackArgs& a) { c.RewardedVideoAdRewardedEvent.Raise(a.placement); }},
    {"RewardedVideoAdShowFailedEvent", [](AdCallbacks& c, const AdCallbackArgs& a) { c.RewardedVideoAdShowFailedEvent.Raise(a.error); }},
    {"InterstitialAdReadyEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.InterstitialAdReadyEvent.Raise(); }},
    {"InterstitialAdLoadFailedEvent", [](AdCallbacks& c, const AdCallbackArgs& a) { c.InterstitialAdLoadFailedEvent.Raise(a.error); }},
    {"InterstitialAdShowSucceededEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.InterstitialAdShowSucceededEvent.Raise(); }},
    {"InterstitialAdShowFailedEvent", [](AdCallbacks& c, const AdCallbackArgs& a) { c.InterstitialAdShowFailedEvent.Raise(a.error); }},
    {"InterstitialAdClickedEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.InterstitialAdClickedEvent.Raise(); }},
    {"InterstitialAdOpenedEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.InterstitialAdOpenedEvent.Raise(); }},
    {"InterstitialAdClosedEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.InterstitialAdClosedEvent.Raise(); }},
    {"BannerAdLoadedEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.BannerAdLoadedEvent.Raise(); }},
    {"BannerAdLoadFailedEvent", [](AdCallbacks& c, const AdCallbackArgs& a) { c.BannerAdLoadFailedEvent.Raise(a.error); }},
    {"BannerAdClickedEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.BannerAdClickedEvent.Raise(); }},
    {"BannerAdScreenPresentedEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.BannerAdScreenPresentedEvent.Raise(); }},
    {"BannerAdScreenDismissedEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.BannerAdScreenDismissedEvent.Raise(); }},
    {"BannerAdLeftApplicationEvent", [](AdCallbacks& c, const AdCallbackArgs&) { c.BannerAdLeftApplicationEvent.Raise(); }},
}};
// clang-format on

constexpr std::array<std::string_view, AdCallbackRaiser::kCallbackCount> NamesOf(
    const std::array<Entry, AdCallbackRaiser::kCallbackCount>& entries) {
  // Both arrays take their size from kCallbackCount, so that constant has to match the number of
  // rows: an extra row would not compile, while a shortfall would leave a row with an empty name
  // and a null function.
  std::array<std::string_view, AdCallbackRaiser::kCallbackCount> names{};
  for (size_t i = 0; i < entries.size(); ++i) names[i] = entries[i].name;
  return names;
}

// Has static storage, so the reference Names() hands out stays valid for the whole run.
constexpr auto kNames = NamesOf(kEntries);

}  // namespace

const std::array<std::string_view, AdCallbackRaiser::kCallbackCount>& AdCallbackRaiser::Names() { return kNames; }

void AdCallbackRaiser::Raise(std::string_view name, const AdCallbackArgs& args) {
  for (const Entry& entry : kEntries)
    if (entry.name == name) {
      // Names must match exactly, case included. The search stops at the first match, so a name
      // listed twice would only raise its first row.
      entry.raise(callbacks_, args);
      return;
    }
  throw std::invalid_argument("ad callbacks: no callback named \"" + std::string(name) + "\"");
}

}  // namespace sdk
