/*
 * Writes the JSON content that the analytics tests run on into a temporary directory: a manifest,
 * shared variables, the analytics service, two scenes, a chunk collection and two racer templates.
 * The files refer to each other by path or object name, so a renamed path has to change wherever
 * it is referenced. The variables are the meeting point: the service reads them by reference, and
 * tests set the same assets to choose the level, the round's start and the local player.
 */
#include "tests/game/analytics_ads/analytics_pack.h"

namespace hop_test {

void WriteAnalyticsPack(const TempDirectory& pack) {
  // Scene indices follow this list, so loading scene 0 builds the boot scene.
  pack.Write("manifest.json", R"({"scenes": ["scenes/boot", "scenes/game"]})");
  pack.Write("variables/round_start_time.json", R"({"type": "FloatVariable", "fields": {"_value": 0}})");
  pack.Write("variables/current_level.json", R"({"type": "IntVariable", "fields": {"_value": 0}})");
  pack.Write("variables/actual_player_id.json", R"({"type": "IntVariable", "fields": {"_value": 0}})");
  pack.Write("services/analytics.json", R"({
    "type": "AnalyticsProxyService",
    "fields": {
      "_roundStartTime": {"UseReference": true, "Variable": "@variables/round_start_time"},
      "_currentLevel": {"UseReference": true, "Variable": "@variables/current_level"},
      "_actualPlayerID": {"UseReference": true, "Variable": "@variables/actual_player_id"}
    }
  })");
  pack.Write("scenes/boot.json", R"({
    "objects": [{
      "name": "Services",
      "components": [
        {"type": "ServicesContainer", "fields": {"_services": ["@services/analytics"]}},
        {"type": "VantorAdsAnalytics"}
      ]
    }]
  })");
  // The spawner's level is a constant 0, not the shared variable, so a test that raises the level
  // does not alter the track. Core must list the spawner, since the tests reach it through
  // ControllersCore.
  pack.Write("scenes/game.json", R"({
    "objects": [
      {"name": "StartPoint"},
      {
        "name": "Controllers",
        "components": [{
          "type": "ChunkSpawner",
          "fields": {"_startSpawnPoint": "#StartPoint", "_collection": "@chunks/collection", "_currentLevel": {"Constant": 0}}
        }]
      },
      {"name": "Core", "components": [{"type": "ControllersCore", "fields": {"_controllers": ["#Controllers:ChunkSpawner"]}}]}
    ]
  })");
  // Chunks seven and nine give 3 + 4 = 7 lines, inside the 7 to 8 set here; another seven would
  // make 10.
  pack.Write("chunks/collection.json", R"({
    "type": "ChunkCollection",
    "fields": {
      "_starterChunk": "@chunks/starter", "_endChunk": "@chunks/finish",
      "_minLines": 7, "_maxLines": 8, "_afterLevelBorderOffset": 0,
      "_difficultyCurve": [{"time": 0, "value": 0}, {"time": 1, "value": 0}], "_maxPlayerLevel": 10
    }
  })");
  // Writes a chunk's data and its template together. The line count goes into both `_lines` and
  // the z position of End, so the two agree, and the single successor with probability 1 leaves
  // nothing to chance.
  const auto chunk = [&](const std::string& name, int id, int lines, const std::string& next) {
    pack.Write("chunks/" + name + ".json", R"({"type": "ChunkData", "fields": {"id": )" + std::to_string(id) +
                                               R"(, "_lines": )" + std::to_string(lines) +
                                               R"(, "_chunkPrefab": "templates/chunks/)" + name +
                                               R"(", "_nextChunks": [{"Chunk": "@chunks/)" + next +
                                               R"(", "SpawnProbability": 1}]}})");
    pack.Write("templates/chunks/" + name + ".json",
               R"({"root": {"name": ")" + name +
                   R"(", "components": [{"type": "ChunkPrefab", "fields": {"_endPoint": "#End"}}], "children": [{"name": "End", "position": [0, 0, )" +
                   std::to_string(lines) + "]}]}}");
  };
  chunk("starter", 1, 2, "seven");
  chunk("seven", 7, 3, "nine");
  chunk("nine", 9, 4, "seven");
  chunk("finish", 100, 2, "seven");
  // A jump lasts 0.5 s, which is two steps of 0.25 s, the time Hop runs after each jump.
  pack.Write("templates/racer.json", R"({
    "root": {
      "name": "Racer",
      "components": [{"type": "BaseObject", "fields": {"_components": ["#Body:PlayerIdentity", "#Body:Jumpable"]}}],
      "children": [{
        "name": "Body",
        "components": [
          {"type": "BoxCollider"},
          {"type": "PlayerIdentity", "fields": {"_playerID": {"Constant": 0}, "_canMove": {"Constant": true}}},
          {"type": "Jumpable", "fields": {
            "_jumpDuration": {"Constant": 0.5}, "_jumpDistance": {"Constant": 1}, "_jumpPower": {"Constant": 0.5},
            "_canJump": {"Constant": true}, "_collider": "#Body:BoxCollider"}}
        ]
      }]
    }
  })");
  // A racer without a jump: it has no line to report.
  pack.Write("templates/statue.json", R"({
    "root": {
      "name": "Statue",
      "components": [{"type": "BaseObject", "fields": {"_components": ["#Body:PlayerIdentity"]}}],
      "children": [{"name": "Body", "components": [{"type": "PlayerIdentity", "fields": {"_playerID": {"Constant": 0}}}]}]
    }
  })");
}

// The pack loaded in a world with the social SDK (events into `sink`) and the ad callbacks
// installed. Time steps by a quarter second, so game times add up exactly.

}  // namespace hop_test
