// The track of tests/fixtures/track_pack, assembled through the controllers core the way the
// session asks for it: StartPoint at Z 10, lines 2 units long; starter (2 lines), Short (id 7,
// 3 lines), Long (id 9, 4 lines), Finish, one Border chunk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input_state.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/controllers/controllers_core.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"
#include "game/track/chunks/chunk_spawner.h"
#include "tests/game/track/chunks/chunk_pack.h"

namespace GameLogic::Controllers {
namespace {

std::filesystem::path FixturePack() {
  const char* root = std::getenv("HOP_FIXTURES");
  if (!root) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(root ? root : "") / "track_pack";
}

struct FixtureTrack : testing::Test {
  FixtureTrack() {
    EXPECT_TRUE(w.library->BuildScene("scenes/track"));
    GameCore::Controllers::ControllersCore* core = GameCore::Controllers::ControllersCore::Instance(w.world);
    spawner = core ? core->Controller<ChunkSpawner>() : nullptr;
  }
  engine::SceneObject& Chunk(size_t index) {
    return spawner->FinishChunk().Get().GetTransform().Parent()->Child(static_cast<int>(index)).Object();
  }

  chunk_test::ChunkWorld w{FixturePack()};
  ChunkSpawner* spawner = nullptr;
};

TEST_F(FixtureTrack, IsLaidFromTheChunkGraph) {
  ASSERT_NE(spawner, nullptr);
  spawner->Spawn();
  struct Laid {
    const char* name;
    float z;
  };
  const Laid laid[] = {{"Starter", 10}, {"Short", 14}, {"Long", 20}, {"Finish", 28}, {"Border", 32}};
  ASSERT_EQ(spawner->FinishChunk().Get().GetTransform().Parent()->ChildCount(), 5);
  for (size_t i = 0; i < std::size(laid); ++i) {
    EXPECT_EQ(Chunk(i).Name(), laid[i].name);
    EXPECT_EQ(Chunk(i).GetTransform().Position(), engine::Vec3(0.0f, 0.0f, laid[i].z)) << laid[i].name;
  }
  EXPECT_EQ(&spawner->FinishChunk().Get(), &Chunk(3));
  // Only the position is set: the templates' own scale and rotation stay.
  EXPECT_EQ(Chunk(3).GetTransform().LocalScale(), engine::Vec3(3.0f, 1.0f, 1.0f));
  const engine::Vec3 borderForward = Chunk(4).GetTransform().Forward();
  EXPECT_NEAR(borderForward.x, 1.0f, 1e-5f);
  EXPECT_NEAR(borderForward.z, 0.0f, 1e-5f);
  EXPECT_TRUE(w.library->Problems().empty());
}

TEST_F(FixtureTrack, NamesTheChunkUnderEachLine) {
  ASSERT_NE(spawner, nullptr);
  spawner->Spawn();
  struct Case {
    int line;
    int id;
  };
  // Lines 0 and 1 stand on the starter, which counts as the first registered chunk.
  const Case cases[] = {{-3, 7}, {0, 7}, {1, 7}, {2, 7}, {4, 7}, {5, 9}, {8, 9}, {9, -1}, {10, -1}, {40, -1}};
  for (const Case& c : cases) EXPECT_EQ(spawner->GetChunkIDAtLine(c.line), c.id) << "line " << c.line;
}

TEST_F(FixtureTrack, ARacerHoppingAlongIsOnTheChunkTheSpawnerNames) {
  ASSERT_NE(spawner, nullptr);
  spawner->Spawn();
  const engine::Template* racerTemplate = w.library->FindTemplate("templates/racer");
  ASSERT_NE(racerTemplate, nullptr);
  const engine::Vec3 start(0.0f, 0.0f, 10.0f);
  engine::SceneObject& racer = w.library->Instantiate(*racerTemplate, nullptr, start, engine::IdentityQuat());
  auto* base = racer.GetComponent<GameCore::BaseObjects::BaseObject>();
  auto* jumpable = base->Component<Components::Jumpable>();
  jumpable->SetStartPoint(start);
  base->Component<Components::PlayerIdentity>()->CanMove().SetValue(true);

  // The chunk whose span along Z holds the racer, by the laid chunks' positions.
  auto chunkUnder = [&](float z) -> std::string {
    std::string name;
    for (size_t i = 0; i < 5; ++i)
      if (Chunk(i).GetTransform().Position().z <= z) name = Chunk(i).Name();
    return name;
  };
  const std::vector<std::string> expected{"Starter", "Starter", "Short", "Short", "Short", "Long",
                                          "Long",    "Long",    "Long",  "Finish"};
  for (int line = 0; line < static_cast<int>(expected.size()); ++line) {
    SCOPED_TRACE(testing::Message() << "line " << line);
    ASSERT_EQ(jumpable->Jumps(), line);
    EXPECT_EQ(chunkUnder(racer.GetTransform().Position().z), expected[line]);
    const int id = spawner->GetChunkIDAtLine(jumpable->Jumps());
    EXPECT_EQ(id, expected[line] == "Long" ? 9 : expected[line] == "Finish" ? -1 : 7);
    w.world.Input().QueuePointerRelease(engine::Vec2(0.0f));
    w.world.Run(1 + 20, 0.025f);  // the tap's frame, then the 0.5 s arc
  }
}

}  // namespace
}  // namespace GameLogic::Controllers
