/*
 * Turns gameplay moments into analytics events. Each entry point runs its work inside Contained,
 * reads the level from a shared reference and calls one of the virtual event methods, which passes
 * a text line to LogEvent and then forwards the values to _target. The two ad callbacks subscribed
 * in Init take the same contained route but write no line. Since a throw ends the whole contained
 * body, a failure in a first-time event also holds back the plain event that would have followed
 * it.
 */
#include "game/analytics_ads/analytics_proxy_service.h"

#include <exception>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/analytics_ads/outside_services.h"
#include "game/analytics_ads/vantor_analytics_uploader.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/controllers/controllers_core.h"
#include "game/core/variables/value_text.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"
#include "game/track/chunks/chunk_spawner.h"
#include "sdk/ads/ad_callbacks.h"

namespace GameLogic::Services::Analytics {

using GameCore::Variables::ValueText;

void AnalyticsProxyService::Register(engine::TypeRegistry& types) {
  types.Add<AnalyticsProxyService>("AnalyticsProxyService", "GameLogic.Services.Analytics")
      .Base<GameCore::Services::AService>()
      .Field("_roundStartTime", &AnalyticsProxyService::_roundStartTime,
             "game time in seconds at which the current round started")
      .Field("_currentLevel", &AnalyticsProxyService::_currentLevel,
             "the player's level, 0 until a level is completed")
      .Field("_actualPlayerID", &AnalyticsProxyService::_actualPlayerID, "the id of the human player's racer");
}

// Room for the longest knock-out line: its label texts and four values of at most 16 characters.
constexpr size_t kDeathLineRoom = 128;

// The receiver exists from construction on, so an event sent before Init already has a target;
// Init then replaces it.
AnalyticsProxyService::AnalyticsProxyService() : _target(std::make_unique<VantorAnalyticsUploader>(*this)) {
  // The labels in PlayerDeath take 11 + 11 + 12 + 13 = 47 characters and four values at most 64,
  // so the longest line is 111 and fits without growing the string.
  _deathLine.reserve(kDeathLineRoom);
}

// Not contained itself: when no ad callback list is installed, Ads() throws out of Init, after the
// receiver has been replaced. Each run adds another pair of subscriptions, so it should run once
// per service.
void AnalyticsProxyService::Init() {
  _target = std::make_unique<VantorAnalyticsUploader>(*this);
  sdk::AdCallbacks& ads = OutsideServices::Of(World()).Ads();
  // The SDK calls these outside any entry point, so they are contained the same way.
  ads.InterstitialAdOpenedEvent.Subscribe([this] { Contained([this] { InterstitialLoad(); }); });
  ads.InterstitialAdClosedEvent.Subscribe([this] { Contained([this] { InterstitialShow(); }); });
}

// Both handlers are needed: the first keeps the message of a std::exception, the second stops
// anything else that is thrown. What the body did before the throw is not undone.
template <class F>
void AnalyticsProxyService::Contained(F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    World().Log().Error(e.what(), Path());
  } catch (...) {
    World().Log().Error("an analytics call failed with an exception that is not a std::exception", Path());
  }
}

void AnalyticsProxyService::OnStartLevel() {
  Contained([this] {
    // Read once, so both events carry the same number: level 0 sends FTUEStartLevel(0) and then
    // StartLevel(0), level 3 sends only StartLevel(3).
    const int level = _currentLevel.Value();
    if (level == 0) FTUEStartLevel(level);
    StartLevel(level);
  });
}

void AnalyticsProxyService::OnCompleteLevel() {
  Contained([this] {
    // The first completion must still read 0 here; were the level raised beforehand, it would be
    // reported as 1 and the first-time event would be lost.
    const int level = _currentLevel.Value();
    if (level == 0) FTUECompleteLevel(level);
    CompleteLevel(level);
  });
}

void AnalyticsProxyService::OnPlayerDeath(Components::PlayerIdentity& identity, DeathType deathType) {
  Contained([&] {
    // Other racers leave before any lookup, so one of them without a Jumpable causes no error
    // line.
    if (identity.PlayerID().Value() != _actualPlayerID.Value()) return;
    Components::Jumpable* jumpable = identity.Container().Get().Component<Components::Jumpable>();
    if (!jumpable) throw engine::MissingReferenceError("the player's racer " + identity.Object().Name() + " has no Jumpable");
    GameCore::Controllers::ControllersCore* core = GameCore::Controllers::ControllersCore::Instance(World());
    if (!core) throw engine::MissingReferenceError("no controllers core to find the ChunkSpawner in");
    Controllers::ChunkSpawner* spawner = core->Controller<Controllers::ChunkSpawner>();
    if (!spawner) throw engine::MissingReferenceError("the controllers core has no ChunkSpawner");
    // The racer's jump count serves as its line on the track, which the spawner maps to a chunk.
    const int chunkID = spawner->GetChunkIDAtLine(jumpable->Jumps());
    // Subtracted first and narrowed to float afterwards: a round started at 12.5 and a knock-out
    // at 40.0 give 27.5 seconds.
    const float deathTime = static_cast<float>(World().Time().GameTime() - _roundStartTime.Value());
    PlayerDeath(deathTime, chunkID, _currentLevel.Value(), deathType);
  });
}

void AnalyticsProxyService::OnPlayerRevieweRequest() {
  Contained([this] { PlayerReviveRequest(_currentLevel.Value()); });
}

void AnalyticsProxyService::OnPlayerReviewSuccess() {
  Contained([this] { PlayerReviewSuccess(_currentLevel.Value()); });
}

void AnalyticsProxyService::FTUEStartLevel(int levelNum) {
  LogEvent("FTUELevel started " + ValueText(levelNum));
  _target->FTUEStartLevel(levelNum);
}

void AnalyticsProxyService::FTUECompleteLevel(int levelNum) {
  LogEvent("FTUELevel completed " + ValueText(levelNum));
  _target->FTUECompleteLevel(levelNum);
}

void AnalyticsProxyService::StartLevel(int levelNum) {
  LogEvent("Level started " + ValueText(levelNum));
  _target->StartLevel(levelNum);
}

void AnalyticsProxyService::CompleteLevel(int levelNum) {
  LogEvent("Level completed " + ValueText(levelNum));
  _target->CompleteLevel(levelNum);
}

void AnalyticsProxyService::PlayerReviveRequest(int levelNum) {
  LogEvent("Player Revieve request " + ValueText(levelNum));
  _target->PlayerReviveRequest(levelNum);
}

void AnalyticsProxyService::PlayerReviewSuccess(int levelNum) {
  LogEvent("Player Reviev success " + ValueText(levelNum));
  _target->PlayerReviewSuccess(levelNum);
}

// Assigning and appending reuse the capacity reserved in the constructor, so the line must not be
// moved out or replaced by a new string.
void AnalyticsProxyService::PlayerDeath(float deathTime, int chunkID, int levelNum, DeathType deathType) {
  // Each value's text is short enough to stay out of the heap; the line keeps its memory.
  _deathLine.assign("deathTime: ");
  _deathLine += ValueText(deathTime);
  _deathLine += ", chunkID: ";
  _deathLine += ValueText(chunkID);
  _deathLine += ", levelNum: ";
  _deathLine += ValueText(levelNum);
  _deathLine += ", deathType: ";
  // Throws for a value outside the enum, in which case neither the line nor the event goes out.
  _deathLine += DeathTypeName(deathType);
  LogEvent(_deathLine);
  _target->PlayerDeath(deathTime, chunkID, levelNum, deathType);
}

void AnalyticsProxyService::InterstitialLoad() { _target->InterstitialLoad(); }

void AnalyticsProxyService::InterstitialShow() { _target->InterstitialShow(); }

void AnalyticsProxyService::LogEvent(const std::string& /*text*/) {}

}  // namespace GameLogic::Services::Analytics
