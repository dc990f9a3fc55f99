/*
 * Builds the type registry that the session fixture loads its content with: the engine's types,
 * the game's, then the two test types, each added with its base class.
 */
#include "tests/game/session/session_pack.h"

#include "engine/content/type_builder.h"
#include "engine/engine_types.h"
#include "game/game_types.h"

namespace session_test {

engine::TypeRegistry SessionTypes() {
  engine::TypeRegistry types;
  engine::RegisterEngineTypes(types);
  RegisterGameTypes(types);
  types.Add<SessionProbe>("SessionProbe", "Tests").Base<GameCore::BaseObjects::BaseComponent>();
  types.Add<RecordingAnalytics>("RecordingAnalytics", "Tests").Base<GameLogic::Services::Analytics::AnalyticsProxyService>();
  return types;
}

}  // namespace session_test
