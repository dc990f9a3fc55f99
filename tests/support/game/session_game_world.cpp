#include "tests/support/game/session_game_world.h"

#include "sdk/sdk_types.h"

#include "engine/content/type_builder.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "game/game_types.h"

namespace session_game {

void FinishLineStandIn::Update() {
  const float line = GetTransform().Position().z;
  // A copy: a decision takes the eliminated opponent off the list.
  const std::vector<engine::Handle<GameCore::BaseObjects::BaseObject>> racers = _racers.Get().Objects();
  for (const auto& entry : racers) {
    GameCore::BaseObjects::BaseObject* racer = entry.Lock();
    auto* identity = racer ? racer->Component<GameLogic::Components::PlayerIdentity>() : nullptr;
    // The 1e-3 slack counts a racer that rounding left just short: with the line at 10, a Z of
    // 9.9995 has reached it.
    if (identity && identity->CanMove().Value() && racer->Object().GetTransform().Position().z >= line - 1e-3f)
      _handler.Get().RegisterPlayerCompletedLevel(*identity);
  }
}

void OpponentClockStandIn::Update() {
  auto* identity = Object().GetComponent<GameLogic::Components::PlayerIdentity>();
  if (!identity->CanMove().Value()) {
    _elapsed = 0.0f;
    return;
  }
  _elapsed += World().Time().DeltaTime();
  if (_elapsed + 1e-4f >= _interval) {
    // Subtracting keeps the overshoot, so hops don't drift. With an interval of 0.3 and frames of
    // 0.0625, the fifth frame reaches 0.3125 and 0.0125 carries over.
    _elapsed -= _interval;
    Object().GetComponent<GameLogic::Components::Jumpable>()->Jump();
  }
}

engine::TypeRegistry SessionGameTypes() {
  engine::TypeRegistry types;
  engine::RegisterEngineTypes(types);
  sdk::RegisterSdkTypes(types);
  RegisterGameTypes(types);
  types.Add<FinishLineStandIn>("FinishLineStandIn", "Tests")
      .Field("_handler", &FinishLineStandIn::_handler, "the round handler's reference")
      .Field("_racers", &FinishLineStandIn::_racers, "the racers of the session");
  types.Add<OpponentClockStandIn>("OpponentClockStandIn", "Tests")
      .Field("_interval", &OpponentClockStandIn::_interval, "seconds between hops");
  return types;
}

SessionGame::SessionGame(int maxPlayers, std::string_view pack) {
  world.Log().AddSink(log);
  GameLogic::OutsideServices& outside = GameLogic::OutsideServices::Of(world);
  outside.social = &social;
  outside.ads = &ads;
  outside.adMediation = &adMediation;
  outside.geoLocation = &geo;
  outside.flags = &atlas;
  auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), hop_test::FixturesDirectory() / pack);
  // Taken before the move below, which leaves `content` empty; the world owns the library from
  // then on.
  library = content.get();
  world.SetContent(std::move(content));
  if (!library->LoadManifest()) throw std::runtime_error(std::string(pack) + " has no manifest");
  Int("variables/max_players").SetValue(maxPlayers);
}

void SessionGame::StartUp() {
  world.Scenes().LoadScene(0);
  // Stops at the first frame with a session controller, or after ten, so a scene that never loads
  // can't hang the test.
  for (int frame = 0; frame < 10 && !Session(); ++frame) Frames(1);
  // Reported before the throw, so that a failed load also shows its content problems.
  for (const auto& problem : library->Problems()) ADD_FAILURE() << problem.Line();
  if (!Session()) throw std::runtime_error("the game scene did not load");
  Frames(1);  // its Start: StartSession
}

}  // namespace session_game
