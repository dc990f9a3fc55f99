/*
 * Checks how the location service turns an outside geolocation's answer into the player's country
 * code, and how it hands out random codes and flags. Tests install a geolocation in
 * OutsideServices and then start the container, whose Init fills the code list and sends the first
 * request. The answer comes back through a callback, on a later tick with the locale-based source
 * or when the test calls Answer on the scripted one. A code is accepted only if it is a real
 * country code and no network error came with it.
 */
#include "game/services/player_location_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/disk_files.h"
#include "game/analytics_ads/outside_services.h"
#include "sdk/geo/flag_atlas.h"
#include "sdk/geo/locale_geo_location.h"
#include "tests/game/services/services_world.h"

namespace GameLogic::Services {
namespace {

using std::string;
constexpr float kStep = 0.1f;

// Builds an environment in which LANG alone can have a value, so the settings of the machine
// running the tests have no influence on the country found.
sdk::EnvironmentLookup Lang(std::optional<string> lang) {
  return [lang](std::string_view name) -> std::optional<string> { return name == "LANG" ? lang : std::nullopt; };
}

// An outside geolocation that answers only when the test says so, with whatever it is told.
class ScriptedGeoLocation final : public sdk::GeoLocation {
 public:
  // Nothing is answered here; the callback waits in pending until Answer takes it, oldest first.
  void RequestLocation(engine::Component& host, Callback done) override {
    hosts.push_back(&host);
    pending.push_back(std::move(done));
  }
  void Answer(const string& countryCode, bool networkError) {
    // The callback leaves the queue before it runs, so a new request made from inside it could be
    // added without disturbing this one. At least one request must be pending, as front() on an
    // empty vector is undefined.
    auto done = std::move(pending.front());
    pending.erase(pending.begin());
    done({countryCode}, networkError);
  }
  std::vector<engine::Component*> hosts;
  std::vector<Callback> pending;
};

class LocationTest : public testing::Test {
 protected:
  void Start(sdk::GeoLocation& geo) {
    // Has to be set before the container starts, because Init already asks for the location. Only
    // the pointer is kept, so each test holds its geolocation as a local.
    OutsideServices::Of(services.world).geoLocation = &geo;
    container = &services.Container({service});
  }

  hop_test::ServicesWorld services;
  PlayerLocationService& service = services.Asset<PlayerLocationService>("services/location");
  GameCore::Services::ServicesContainer* container = nullptr;
};

TEST_F(LocationTest, InitTakesEveryCountryCodeAndTheLocalesCountryArrivesLater) {
  sdk::LocaleGeoLocation geo(services.world, Lang("de_DE.UTF-8"));
  Start(geo);
  EXPECT_TRUE(service._isInitialized);
  // The full country list has replaced the designer's two codes, which
  // RandomCodesComeOnlyFromTheList sees on a service that was not started.
  ASSERT_EQ(service._codes.size(), 249u);
  EXPECT_EQ(service._codes.front(), "AD");
  EXPECT_EQ(service._codes.back(), "ZW");
  EXPECT_EQ(service.PlayerLocation(), "") << "the answer comes on a later frame";
  services.world.Tick(kStep);
  EXPECT_EQ(service.PlayerLocation(), "DE");
}

TEST_F(LocationTest, ANetworkErrorLeavesTheLocationEmptyWithoutALogLine) {
  // None of the three gives a two-letter country: no variable, a locale without a territory, and a
  // territory written in digits.
  for (std::optional<string> lang : {std::optional<string>(), std::optional<string>("C"), std::optional<string>("es_419")}) {
    SCOPED_TRACE(lang.value_or("(unset)"));
    // A world of its own for each case keeps the location and the log empty at the start, so an
    // entry can only come from that case.
    hop_test::ServicesWorld offline;
    PlayerLocationService& location = offline.Asset<PlayerLocationService>("services/location");
    sdk::LocaleGeoLocation geo(offline.world, Lang(lang));
    OutsideServices::Of(offline.world).geoLocation = &geo;
    offline.Container({location});
    offline.world.Run(3, kStep);
    EXPECT_EQ(location.PlayerLocation(), "");
    EXPECT_TRUE(offline.log->entries.empty());
  }
}

struct AnswerCase {
  string answer;
  bool networkError;
  string location;  // after the answer, starting from "FR"
  bool warned;
};

TEST_F(LocationTest, OnlyARealCountryCodeFromOutsideBecomesTheLocationAsItCame) {
  // "ZZ" has the right shape but is no country, so form alone is not enough. "de" and "Ru" are
  // matched regardless of case and kept as spelt. With a network error even the valid "RU" is
  // ignored, and without a warning.
  const AnswerCase cases[] = {
      {"DE", false, "DE", false},   {"de", false, "de", false},  {"ZZ", false, "FR", true},
      {"D3", false, "FR", true},    {"DEU", false, "FR", true},  {"", false, "FR", true},
      {"Ru", false, "Ru", false},   {"RU", true, "FR", false},   {"", true, "FR", false},
  };
  ScriptedGeoLocation geo;
  Start(geo);
  ASSERT_EQ(geo.hosts, std::vector<engine::Component*>{container}) << "the container hosts the request";
  // Answers the request that Init made. The queue is empty again, so each GetPlayerLocation below
  // leaves exactly one request for Answer to take.
  geo.Answer("FR", false);
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE("\"" + c.answer + "\"" + (c.networkError ? " with a network error" : ""));
    service._playerLocation = "FR";
    const int warnings = services.log->Count(engine::LogLevel::Warning);
    service.GetPlayerLocation();
    geo.Answer(c.answer, c.networkError);
    EXPECT_EQ(service.PlayerLocation(), c.location);
    EXPECT_EQ(services.log->Count(engine::LogLevel::Warning) - warnings, c.warned ? 1 : 0);
    if (c.warned) {
      EXPECT_TRUE(services.log->Contains("\"" + c.answer + "\" is not a country code"));
    }
  }
}

TEST_F(LocationTest, NothingIsAskedBeforeInit) {
  // The geolocation is installed but Start is not called, so an empty queue shows that the service
  // itself holds the request back.
  ScriptedGeoLocation geo;
  OutsideServices::Of(services.world).geoLocation = &geo;
  service.GetPlayerLocation();
  EXPECT_TRUE(geo.pending.empty());
}

TEST_F(LocationTest, ARequestForAnotherHostIsPassedThrough) {
  sdk::LocaleGeoLocation geo(services.world, Lang("fr_FR.UTF-8"));
  Start(geo);
  engine::Component& racer = services.world.CreateObject("Racer").AddComponent<engine::Component>();
  std::vector<std::pair<string, bool>> answers;
  service.GetPlayerLocation(racer, [&](const sdk::LocationRecord& record, bool networkError) {
    answers.emplace_back(record.countryCode, networkError);
  });
  services.world.Tick(kStep);
  EXPECT_EQ(answers, (std::vector<std::pair<string, bool>>{{"FR", false}}));
}

TEST_F(LocationTest, RandomCodesComeOnlyFromTheList) {
  // With even draws, missing one of two codes in 200 tries is practically impossible, so the exact
  // set can be expected.
  const std::set<string> drawn = [&] {
    std::set<string> out;
    for (int i = 0; i < 200; ++i) out.insert(service.GetRandomCode());
    return out;
  }();
  EXPECT_EQ(drawn, (std::set<string>{"ru", "us"})) << "the designer's two codes, both drawn";

  service._codes = {"fi"};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(service.GetRandomCode(), "fi");

  // An empty list must give an out_of_range error whose text contains the asset's path, so that
  // the designer can find the asset to fill.
  service._codes.clear();
  try {
    service.GetRandomCode();
    FAIL() << "an empty list has nothing to draw";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(string(e.what()).find("services/location"), string::npos) << e.what();
  }
}

TEST_F(LocationTest, AfterInitEveryCodeCanBeDrawnAndNoneBeyond) {
  ScriptedGeoLocation geo;
  Start(geo);
  std::map<string, int> counts;
  // 20000 draws over 249 codes give about 80 for each if they are even, so a code that does not
  // turn up points to a wrong range.
  for (int i = 0; i < 20000; ++i) ++counts[service.GetRandomCode()];
  EXPECT_EQ(counts.size(), 249u);
  EXPECT_EQ(counts.begin()->first, "AD");
  EXPECT_EQ(counts.rbegin()->first, "ZW");
}

TEST_F(LocationTest, FlagsComeFromTheAtlasInEitherCase) {
  EXPECT_THROW(service.GetFlag("RU"), engine::MissingReferenceError) << "no atlas installed";
  // The atlas is read from the real content folder, found relative to the fixtures directory, so
  // HOP_FIXTURES must be set when the tests run.
  const char* fixtures = std::getenv("HOP_FIXTURES");
  ASSERT_NE(fixtures, nullptr);
  const sdk::FlagAtlas atlas =
      sdk::FlagAtlas::Load(hop_test::DiskFiles(), std::filesystem::path(fixtures) / ".." / ".." / "content" / sdk::kFlagAtlasIndexPath);
  OutsideServices::Of(services.world).flags = &atlas;
  const sdk::FlagSprite* ru = service.GetFlag("RU");
  ASSERT_NE(ru, nullptr);
  // Same pointer, so both spellings lead to one sprite. An unknown or empty code gives null,
  // whereas a missing atlas throws.
  EXPECT_EQ(service.GetFlag("ru"), ru);
  EXPECT_NE(service.GetFlag("US"), ru);
  EXPECT_EQ(service.GetFlag("XX"), nullptr);
  EXPECT_EQ(service.GetFlag(""), nullptr);
}

}  // namespace
}  // namespace GameLogic::Services
