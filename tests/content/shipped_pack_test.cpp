// What the shipped pack promises its players and designers, checked on the pack itself: the
// chunk graph never strands a track and grows harder with the level, every track mechanism is
// on some chunk, every model named exists, the racers draw from enough looks, the captions of
// buttons and text fields stand in their middle, and whole sessions at the first and the
// twentieth level play through without an error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/play_command.h"
#include "app/startup/all_types.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/track/chunks/chunk_collection.h"
#include "game/track/chunks/chunk_data.h"
#include "game/track/chunks/chunk_prefab.h"
#include "tests/support/disk_files.h"
#include "tests/support/content_test_types.h"

namespace {

using GameLogic::Data::Chunks::ChunkCollection;
using GameLogic::Data::Chunks::ChunkData;

// The racers' jump distance: one line along the track.
constexpr float kLine = 2.0f;
// The collection's difficulty curve reaches its end at this level.
constexpr int kHardestLevel = 20;

// Climbs two directories from HOP_FIXTURES: /p/tests/fixtures leads to /p/content. When the
// variable is unset the failure is recorded but the function still returns, and the fallback text
// keeps a null pointer out of the path constructor.
std::filesystem::path ShippedContent() {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  if (!fixtures) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(fixtures ? fixtures : "") / ".." / ".." / "content";
}

// Malformed JSON throws, which fails the calling test. So does a file that cannot be opened,
// because its text stays empty and empty text is not JSON.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

// The content file a string in a pack names, if it names one: "@commands/jump" and
// "templates/racer" are files; "#Body:View" and plain texts are not.
std::filesystem::path NamedFile(const std::string& text) {
  std::string path = text.starts_with('@') ? text.substr(1) : text;
  if (path.empty() || path.find(':') != std::string::npos || path.starts_with('#')) return {};
  // The check on disk is what tells a reference from an ordinary word: a caption such as "Play"
  // has no Play.json and gives an empty path. A reference to an absent file gives the same empty
  // path.
  const std::filesystem::path file = ShippedContent() / (path + ".json");
  return std::filesystem::is_regular_file(file) ? file : std::filesystem::path();
}

// Every file reached from `start` through the references in it, with the JSON of each.
std::map<std::string, nlohmann::json> ReachableFiles(const std::string& start) {
  // Serves both as the result and as the record of what has been read.
  std::map<std::string, nlohmann::json> files;
  std::deque<std::filesystem::path> pending{NamedFile(start)};
  while (!pending.empty()) {
    const std::filesystem::path file = pending.front();
    pending.pop_front();
    // Plain texts arrive here as empty paths. Skipping files already read is what ends the walk
    // when two files refer to each other.
    if (file.empty() || files.contains(file.string())) continue;
    nlohmann::json& json = files[file.string()] = ReadJson(file);
    // A stack of pointers walks the values of this file; the strings found on the way are queued
    // as possible files for the outer loop.
    std::vector<const nlohmann::json*> values{&json};
    while (!values.empty()) {
      const nlohmann::json* value = values.back();
      values.pop_back();
      if (value->is_string()) pending.push_back(NamedFile(value->get<std::string>()));
      // Looping over a plain JSON value yields that value itself, so without the check below a
      // string or number would be pushed again forever. For an object the loop gives the values
      // and not the keys, so a key is not taken for a file name.
      for (const nlohmann::json& inner : *value)
        if (value->is_structured()) values.push_back(&inner);
    }
  }
  return files;
}

// Every JSON object of the given type within `json`, nested ones included.
void CollectTyped(const nlohmann::json& json, const std::string& type, std::vector<const nlohmann::json*>& out) {
  // The object test comes first because value() throws on other kinds of JSON. A match is still
  // searched inside, so an object nested in another of the same type is found too. The pointers
  // collected lead into json, which must outlive them.
  if (json.is_object() && json.value("type", "") == type) out.push_back(&json);
  if (json.is_structured())
    for (const nlohmann::json& inner : json) CollectTyped(inner, type, out);
}

// The result points into files, so the map must stay alive and unchanged while the pointers are in
// use.
std::vector<const nlohmann::json*> Typed(const std::map<std::string, nlohmann::json>& files, const std::string& type) {
  std::vector<const nlohmann::json*> out;
  for (const auto& [path, json] : files) CollectTyped(json, type, out);
  return out;
}

struct ShippedPack : testing::Test {
  ShippedPack() {
    // The world already holds the address of this registry, which is filled here, before a test
    // body asks the library for an asset.
    RegisterAllTypes(types);
    // The constructor body runs after the members are built, so the sink sees what is logged from
    // here on, not what building the world and the library logged.
    world.Log().AddSink(log);
  }

  const ChunkCollection& Collection() {
    const ChunkCollection* collection = library.FindAsset<ChunkCollection>("chunks/collection");
    // The function returns a reference and has nothing to give without a collection. GoogleTest
    // reports the exception as a failure of the running test.
    if (!collection) throw std::runtime_error("the pack has no chunks/collection");
    return *collection;
  }

  // The chunks a track can hold, in the order first reached from the starter and the end chunk.
  std::vector<ChunkData*> ReachableChunks() {
    std::vector<ChunkData*> chunks{&Collection().StarterChunk(), &Collection().EndChunk()};
    // The list is its own queue: chunks added at the end are visited later in the same loop. An
    // index is used because push_back may move the storage and invalidate iterators. If the
    // starter leads to A and B, the list grows from starter, end to starter, end, A, B.
    for (size_t i = 0; i < chunks.size(); ++i)
      for (const auto& next : chunks[i]->NextChunks())
        if (next.Chunk && std::find(chunks.begin(), chunks.end(), &next.Chunk.Get()) == chunks.end())
          chunks.push_back(&next.Chunk.Get());
    return chunks;
  }

  // The order of these members matters: the world takes the registry's address and the library
  // takes both, so each must be built after what it uses. Destruction runs the other way round.
  engine::TypeRegistry types;
  engine::World world{engine::WorldOptions{.types = &types}};
  engine::ContentLibrary library{world, types, hop_test::DiskFiles(), ShippedContent()};
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
};

TEST_F(ShippedPack, EveryChunkLeadsOnAndEndsWhereItsLinesSay) {
  const std::vector<ChunkData*> chunks = ReachableChunks();
  std::set<int> ids;
  int trackChunks = 0;
  for (ChunkData* chunk : chunks) {
    SCOPED_TRACE(chunk->Path());
    // insert() reports false in second when the id is already in the set.
    EXPECT_TRUE(ids.insert(chunk->ID()).second) << "two chunks report id " << chunk->ID();
    EXPECT_GT(chunk->Lines(), 0);
    // Stops at a chunk that leads nowhere. It also protects the test below, since all_of is true
    // for an empty list and would count such a chunk as past the finish.
    ASSERT_FALSE(chunk->NextChunks().empty());
    for (const auto& next : chunk->NextChunks()) EXPECT_TRUE(next.Chunk) << "a successor without a chunk";
    // Beyond the finish nothing leads back onto the track.
    const bool pastFinish = chunk != &Collection().StarterChunk() && chunk != &Collection().EndChunk() &&
                            std::all_of(chunk->NextChunks().begin(), chunk->NextChunks().end(),
                                        [&](const auto& next) { return &next.Chunk.Get() == chunk; });
    if (chunk != &Collection().StarterChunk() && chunk != &Collection().EndChunk() && !pastFinish) ++trackChunks;

    engine::SceneObject& laid = chunk->ChunkPrefab().Instantiate(nullptr);
    const auto* prefab = laid.GetComponent<GameLogic::Data::Chunks::ChunkPrefab>();
    ASSERT_NE(prefab, nullptr);
    ASSERT_TRUE(prefab->EndPoint());
    // A chunk of 5 lines must have its end point at (0, 0, 10), as a line is 2 long.
    EXPECT_EQ(prefab->EndPoint().Get().GetTransform().Position(), engine::Vec3(0.0f, 0.0f, kLine * static_cast<float>(chunk->Lines())));
  }
  // This total includes the starter, the end chunk and those past the finish, all of which the
  // count of track chunks leaves out.
  EXPECT_GE(chunks.size(), 12u);
  EXPECT_GE(trackChunks, 10);
  // Checked after the loop, so that errors logged while the chunks were loaded and instantiated
  // are included.
  for (const engine::LogEntry& entry : log->entries) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
  EXPECT_TRUE(library.Problems().empty());
}

TEST_F(ShippedPack, HarderChunksComeOftenerAsTheLevelRises) {
  // From every chunk, the expected difficulty of the next one never falls as the level rises;
  // along the track it starts gentle and ends hard (the starter always leads into easy ground).
  for (ChunkData* chunk : ReachableChunks()) {
    // With a single successor the average cannot change with the level, and the test for a rise
    // below would fail.
    if (chunk->NextChunks().size() < 2) continue;
    SCOPED_TRACE(chunk->Path());
    // Lower than the averages to come, so level 0 has nothing to fall below.
    float previous = -1e9f;
    std::vector<float> expected;
    for (int level = 0; level <= kHardestLevel; ++level) {
      const float rate = Collection().GetDifficultyRate(level);
      float weights = 0.0f;
      float difficulty = 0.0f;
      for (const auto& next : chunk->NextChunks()) {
        // Used as a weight: the values need not add up to one, because the average below divides
        // by their sum.
        const float weight = chunk->GetSpawnProbability(next, rate);
        ASSERT_GE(weight, 0.0f) << next.Chunk->Path() << " at level " << level;
        weights += weight;
        difficulty += weight * next.Chunk->ChunkDifficulty();
      }
      // Guards the division that follows.
      ASSERT_GT(weights, 0.0f);
      // The weighted average. Successors of difficulty 0 and 2 with weights 3 and 1 give (0 * 3 +
      // 2 * 1) / 4 = 0.5, just too hard for the limit set on level 0 below.
      expected.push_back(difficulty / weights);
      // The small allowance absorbs float rounding where the average stays level.
      EXPECT_GE(expected.back(), previous - 1e-5f) << "level " << level;
      previous = expected.back();
    }
    EXPECT_GT(expected.back(), expected.front());
    // The starter must grow harder too, but is spared the fixed limits, since its successors stay
    // easy even at the top level.
    if (chunk == &Collection().StarterChunk()) continue;
    EXPECT_LT(expected.front(), 0.5f);
    EXPECT_GT(expected.back(), 1.5f);
  }
}

TEST_F(ShippedPack, EveryTrackMechanismIsOnSomeChunk) {
  // Works on the JSON text, not on loaded objects. Starting from the collection means that a type
  // used only in a file nothing here refers to does not count.
  const std::map<std::string, nlohmann::json> files = ReachableFiles("chunks/collection");
  struct Mechanism {
    const char* what;
    std::vector<std::string> types;
  };
  const Mechanism mechanisms[] = {
      {"the finish line", {"RegisterPlayerCompleteRound"}},
      {"knock-outs", {"SimpleKillObject", "KillPlayer"}},
      {"blinking hazards", {"ObstacleSafeSwitcher", "SafeUnsafeTriggerable", "ObstacleIdentity"}},
      {"pulse obstacles set off on entry", {"ObstacleIdentitySafeUnsafePuncher", "PunchSafeUnsafe"}},
      {"stay zones", {"StayAffector"}},
      {"carriers", {"FollowHitpoint", "Movable"}},
      {"moving-hazard spawners", {"MovableObjectSpawner", "DestroyTimer"}},
      {"punch pads", {"PunchOnEnter"}},
      {"scale-change zones", {"OnTriggerChangeScale"}},
      {"obstacle spawners", {"ObstacleSpawner"}},
      {"random looks and tints", {"RandomView", "RandomColor"}},
      {"timed groups", {"ObjectActivatorGroup", "ActivateObjectGroupOnTime", "OnTriggerActiveGroup"}},
      {"zone sounds", {"PlayRangedSoundOnEnter", "PlaySoundOnTrigger", "PlaySoundSO", "StopSoundSO"}},
      {"camera shakes", {"DoCameraShake"}},
      {"obstacle looks that show their state", {"SetViewAnimTrigger", "View"}},
  };
  // Each type must turn up somewhere in the reachable files; the types of one mechanism need not
  // sit on the same chunk.
  for (const Mechanism& mechanism : mechanisms)
    for (const std::string& type : mechanism.types)
      EXPECT_FALSE(Typed(files, type).empty()) << mechanism.what << ": no chunk uses " << type;

  // An obstacle spawner chooses among different obstacles by weight.
  bool weighted = false;
  for (const nlohmann::json* spawner : Typed(files, "ObstacleSpawner")) {
    // Sets fold duplicates, so the same obstacle listed twice with weights 1 and 3 counts as one
    // obstacle and does not pass.
    std::set<std::string> obstacles;
    std::set<float> weights;
    for (const nlohmann::json& entry : spawner->at("fields").at("_entries")) {
      obstacles.insert(entry.at("_obstacle").get<std::string>());
      weights.insert(entry.at("_probability").get<float>());
    }
    // One spawner has to meet both conditions by itself, but one such spawner is enough.
    weighted = weighted || (obstacles.size() >= 2 && weights.size() >= 2);
  }
  EXPECT_TRUE(weighted) << "no obstacle spawner draws among different obstacles with different weights";

  // A moving hazard is announced before it comes, and everything spawned goes by itself.
  bool announced = false;
  for (const nlohmann::json* spawner : Typed(files, "MovableObjectSpawner")) {
    const nlohmann::json& fields = spawner->at("fields");
    // The defaults make a spawner without the field count as unannounced instead of throwing. A
    // single announcing spawner satisfies the test, whereas the timer below is demanded of every
    // spawned object.
    announced = announced || !fields.value("_beforeSpawn", nlohmann::json::object()).value("_soCommands", nlohmann::json::array()).empty();
    for (const nlohmann::json& object : fields.at("_objects")) {
      const nlohmann::json spawned = ReadJson(NamedFile(object.get<std::string>()));
      std::vector<const nlohmann::json*> timers;
      // Searches the spawned file alone: a timer in a file it refers to would not be found.
      CollectTyped(spawned, "DestroyTimer", timers);
      EXPECT_FALSE(timers.empty()) << object << " is spawned again and again but never goes";
    }
  }
  EXPECT_TRUE(announced) << "no moving-hazard spawner announces its hazards";
}

TEST_F(ShippedPack, EveryMeshNamesAModelOfThePack) {
  int meshes = 0;
  // Goes through the whole content directory, so files that no chunk or scene refers to are
  // checked as well.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ShippedContent())) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json json = ReadJson(entry.path());
    std::vector<const nlohmann::json*> renderers;
    CollectTyped(json, "MeshRenderer", renderers);
    for (const nlohmann::json* renderer : renderers) {
      ++meshes;
      const std::string mesh = renderer->at("fields").value("mesh", "");
      // A mesh is named by its path from the content directory without the extension: "props/a"
      // needs props/a.glb.
      EXPECT_TRUE(std::filesystem::is_regular_file(ShippedContent() / (mesh + ".glb"))) << entry.path() << " draws \"" << mesh << "\"";
    }
  }
  // Keeps the test from passing merely because no renderer was found.
  EXPECT_GT(meshes, 0);
}

TEST_F(ShippedPack, EveryRacerDrawsOneOfAtLeastFourLooks) {
  for (const char* racer : {"templates/player", "templates/opponent"}) {
    SCOPED_TRACE(racer);
    const nlohmann::json json = ReadJson(NamedFile(racer));
    std::vector<const nlohmann::json*> randomViews;
    CollectTyped(json, "RandomView", randomViews);
    // Must hold before front() is used below.
    ASSERT_EQ(randomViews.size(), 1u);
    // A set, so a look listed twice counts once towards the four.
    std::set<std::string> looks;
    for (const nlohmann::json& look : randomViews.front()->at("fields").at("_views")) {
      const nlohmann::json model = ReadJson(NamedFile(look.get<std::string>()));
      std::vector<const nlohmann::json*> viewData;
      std::vector<const nlohmann::json*> renderers;
      // ViewData is sought among the root's components only, while a renderer may sit anywhere in
      // the model file.
      CollectTyped(model.at("root").at("components"), "ViewData", viewData);
      CollectTyped(model, "MeshRenderer", renderers);
      EXPECT_EQ(viewData.size(), 1u) << look << " has no ViewData on its root";
      EXPECT_FALSE(renderers.empty()) << look << " draws nothing";
      looks.insert(look.get<std::string>());
    }
    EXPECT_GE(looks.size(), 4u);
  }
}

// A caption is one line in a control taller than it: laid out from the top it sat against the
// control's upper edge.
void ExpectCaptionsInTheMiddle(const nlohmann::json& object, const std::string& path, bool inControl) {
  const nlohmann::json components = object.value("components", nlohmann::json::array());
  // A pass of its own, so that a text listed before the Button on the same object is still
  // recognised as a caption. The flag is passed by value: it reaches the children of a control but
  // not its siblings.
  for (const nlohmann::json& component : components) {
    const std::string type = component.value("type", "");
    if (type == "Button" || type == "InputField") inControl = true;
  }
  for (const nlohmann::json& component : components) {
    if (inControl && component.value("type", "") == "TextElement") {
      // A text that does not set its alignment is read as "top" and fails.
      EXPECT_EQ(component.at("fields").value("verticalAlignment", "top"), "middle") << path << " is a caption laid out from the top";
    }
  }
  for (const nlohmann::json& child : object.value("children", nlohmann::json::array()))
    ExpectCaptionsInTheMiddle(child, path + "/" + child.value("name", ""), inControl);
}

TEST_F(ShippedPack, EveryCaptionStandsInTheMiddleOfItsControl) {
  for (const char* scene : {"scenes/boot", "scenes/game"}) {
    const nlohmann::json json = ReadJson(ShippedContent() / (std::string(scene) + ".json"));
    // Each top object starts outside a control; the recursion turns the flag on when it meets one.
    for (const nlohmann::json& object : json.at("objects")) ExpectCaptionsInTheMiddle(object, object.value("name", ""), false);
  }
}

struct SessionAtLevel {
  // Counts from 0 as saved in the preferences, while the screen counts from 1: a saved 20 is shown
  // as "Level 21".
  int level;
  const char* shown;  // the round screen's level line
};

class ShippedSession : public testing::TestWithParam<SessionAtLevel> {};

TEST_P(ShippedSession, PlaysThroughWithoutAnError) {
  engine::TypeRegistry types;
  RegisterAllTypes(types);
  content_test::TempPack home;
  // Has to be on disk before RunPlay starts, as this is how the chosen level reaches the game.
  home.Write("preferences.json", "{\"FirstRun\": 0, \"playerLevel\": " + std::to_string(GetParam().level) + "}");
  const std::map<std::string, std::string> variables{{"HOPRACE_HOME", home.Dir().string()}, {"LANG", "en_GB.UTF-8"}};
  // Answers from these two variables and reports other names as unset, so what the game asks
  // through it does not depend on the machine running the test. The map is captured by copy.
  const platform::Environment environment = [variables](std::string_view name) -> std::optional<std::string> {
    const auto found = variables.find(std::string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
  // Capture has to begin before the session and be closed by GetCapturedStdout after it, so
  // nothing in between should leave the test early.
  testing::internal::CaptureStdout();
  PlayOptions options;
  options.contentDir = ShippedContent().string();
  options.seconds = 60.0;
  const int status = RunPlay(types, environment, options);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0) << output;
  // The closing quote is part of the text sought; without it "Level 1" would also match "Level
  // 10".
  for (const std::string& told : {std::string("\"Round\" shown: \"") + GetParam().shown + "\"", std::string("round 1 of 4 begins"),
                                 std::string("lines: ")})
    EXPECT_NE(output.find(told), std::string::npos) << told << "\n" << output;
}

// The cases are named after the saved level, not the shown one: Level0 and Level20.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedSession, testing::Values(SessionAtLevel{0, "Level 1"}, SessionAtLevel{20, "Level 21"}),
                         [](const testing::TestParamInfo<SessionAtLevel>& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
