/*
 * Requests a location from LocaleGeoLocation and ticks a world until the answer arrives through a
 * callback. The answer is the territory in the locale, or a network error when there is none, and
 * it is held back for a number of frames. Requests are tied to a host component, so the fixture
 * supplies one and collects what the callbacks report in a shared list.
 */
#include "sdk/geo/locale_geo_location.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace sdk {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// An empty component is enough: a request needs an owner whose object can be destroyed, not any
// behaviour.
struct Host : engine::Component {};

struct Answer {
  std::string countryCode;
  bool networkError;
};

// Answers for LANG alone and reports other names as unset, so the result rests on this one value.
EnvironmentLookup Lang(std::optional<std::string> lang) {
  return [lang](std::string_view name) -> std::optional<std::string> {
    return name == "LANG" ? lang : std::nullopt;
  };
}

class LocaleGeoLocationTest : public ::testing::Test {
 protected:
  GeoLocation::Callback Record() {
    // The callback writes into the fixture through this, and it copies the code out of the record
    // so that the checks can read it after the callback has returned.
    return [this](const LocationRecord& record, bool networkError) { answers.push_back({record.countryCode, networkError}); };
  }

  engine::World world;
  Host& host = world.CreateObject("Services").AddComponent<Host>();
  std::vector<Answer> answers;
};

TEST_F(LocaleGeoLocationTest, AnswersWithTheLocaleTerritoryAfterTheDelay) {
  LocaleGeoLocation location(world, Lang("de_DE.UTF-8"), 3);
  location.RequestLocation(host, Record());
  // With a delay of 3, two ticks bring nothing and the third brings the answer. The five extra
  // ticks further down show that it is not repeated.
  world.Run(2, kStep);
  EXPECT_TRUE(answers.empty());
  world.Tick(kStep);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].countryCode, "DE");
  EXPECT_FALSE(answers[0].networkError);
  world.Run(5, kStep);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(LocaleGeoLocationTest, NoTerritoryIsANetworkError) {
  // An unset variable, a locale without a territory and a numeric region end in the same error,
  // with an empty code.
  for (std::optional<std::string> lang : {std::optional<std::string>(), std::optional<std::string>("C"),
                                          std::optional<std::string>("es_419")}) {
    SCOPED_TRACE(lang.value_or("(unset)"));
    answers.clear();
    LocaleGeoLocation location(world, Lang(lang));
    location.RequestLocation(host, Record());
    world.Tick(kStep);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].networkError);
    EXPECT_EQ(answers[0].countryCode, "");
  }
}

TEST_F(LocaleGeoLocationTest, TheAnswerComesWhileTheGameIsPaused) {
  LocaleGeoLocation location(world, Lang("pt_BR"));
  // Scaled time stands still here, so the delay has to be counted in frames for the answer to
  // arrive.
  world.Time().SetTimeScale(0.0f);
  location.RequestLocation(host, Record());
  world.Tick(kStep);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].countryCode, "BR");
}

TEST_F(LocaleGeoLocationTest, AHostDestroyedBeforeTheAnswerGetsNone) {
  LocaleGeoLocation location(world, Lang("en_US.UTF-8"), 2);
  location.RequestLocation(host, Record());
  world.Destroy(host.Object());
  // Three ticks go past the delay of 2, so an answer that was merely late would have been seen.
  world.Run(3, kStep);
  EXPECT_TRUE(answers.empty());
}

TEST_F(LocaleGeoLocationTest, ACallbackMayAskAgain) {
  LocaleGeoLocation location(world, Lang("en_US.UTF-8"));
  location.RequestLocation(host, [&](const LocationRecord& record, bool networkError) {
    answers.push_back({record.countryCode, networkError});
    // Asks again while the first answer is still being delivered, so the service must cope with a
    // new request at that moment. The new one waits for the next tick: one answer after the first
    // tick, two after the second. Record() does not ask again, which ends the chain.
    location.RequestLocation(host, Record());
  });
  world.Tick(kStep);
  EXPECT_EQ(answers.size(), 1u);
  world.Tick(kStep);
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(LocaleGeoLocationTest, RefusesAMissingEnvironmentAndADelayBelowOneFrame) {
  // Both faults are refused at construction, before any request has been made.
  EXPECT_THROW(LocaleGeoLocation(world, nullptr), std::invalid_argument);
  EXPECT_THROW(LocaleGeoLocation(world, Lang("de_DE"), 0), std::invalid_argument);
}

}  // namespace
}  // namespace sdk
