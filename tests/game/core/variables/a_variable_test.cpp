/*
 * Checks that a variable keeps its designer value, _value, apart from the live value that Value
 * and SetValue work on. OnAfterLoad sets the live value from the designer one, so running it again
 * discards what was written since. For plain types the two are separate copies, while variables of
 * objects have both point at one shared object. ToString and the conversion use the live value.
 */
#include "game/core/variables/a_variable.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "game/core/variables/bool_variable.h"
#include "game/core/variables/command_list_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/core/variables/string_variable.h"
#include "game/core/variables/transform_variable.h"
#include "game/session/session_players_variable.h"
#include "game/session/spawn_point_variable.h"

namespace GameCore::Variables {
namespace {

// What the loader does to a fresh asset: designer fields first, then the after-load hook.
template <class V, class T>
std::unique_ptr<V> Loaded(T designerValue) {
  auto v = std::make_unique<V>();
  // Written straight to the field, because SetValue changes only the live value.
  v->_value = std::move(designerValue);
  v->OnAfterLoad();
  return v;
}

TEST(AVariable, AFreshLoadStartsFromTheDesignerValue) {
  auto first = Loaded<IntVariable>(3);
  EXPECT_EQ(first->Value(), 3);
  first->SetValue(7);
  EXPECT_EQ(first->Value(), 7);
  EXPECT_EQ(first->_value, 3) << "run-time writes never reach the designer value";
  first.reset();

  // The 7 went with the first object, so a second load of the same designer value starts at 3.
  auto again = Loaded<IntVariable>(3);
  EXPECT_EQ(again->Value(), 3);
}

TEST(AVariable, ReloadingTheSameAssetResetsTheLiveValue) {
  auto v = Loaded<StringVariable>(std::string("Player"));
  v->SetValue("Nick");
  // Copies the designer value over "Nick" in the same object.
  v->OnAfterLoad();
  EXPECT_EQ(v->Value(), "Player");
}

TEST(AVariable, ConvertsToItsLiveValue) {
  auto v = Loaded<IntVariable>(4);
  v->SetValue(9);
  const int read = *v;
  EXPECT_EQ(read, 9);
}

TEST(AVariable, ToStringIsTheTextOfTheLiveValue) {
  auto flag = Loaded<BoolVariable>(false);
  // Now differs from the designer value false, so the text shows which of the two is used.
  flag->SetValue(true);
  EXPECT_EQ(flag->ToString(), "True");
  flag->SetValue(false);
  EXPECT_EQ(flag->ToString(), "False");

  auto level = Loaded<IntVariable>(0);
  level->SetValue(-12);
  EXPECT_EQ(level->ToString(), "-12");
}

TEST(AVariable, TransformVariableTextIsTheObjectsName) {
  engine::World world;
  engine::SceneObject& point = world.CreateObject("CameraPoint");
  TransformVariable v;
  v.SetValue(point);
  EXPECT_EQ(v.ToString(), "CameraPoint");
  // Without an object there is no name to give, and the call throws instead of returning an empty
  // text.
  v.SetValue(nullptr);
  EXPECT_THROW(v.ToString(), engine::MissingReferenceError);
}

// Variables of objects share the stored object with the live value, so changes made through
// one are seen through the other for the rest of the run.
TEST(AVariable, CommandListVariableSharesItsDesignerObject) {
  auto v = std::make_unique<CommandListVariable>();
  v->OnAfterLoad();
  // Nothing here assigned _value, so the variable itself must bring a list for the load to share.
  ASSERT_NE(v->Value(), nullptr);
  EXPECT_EQ(v->Value(), v->_value);
  struct Nop : Commands::ICommand {
    void Execute() override {}
  } nop;
  // Inserted through the live value and counted through the stored one, which works only if both
  // are the same list.
  v->Value()->Insert(&nop);
  EXPECT_EQ(v->_value->Commands().size(), 1u);
  EXPECT_EQ(v->ToString(), "GameCore::Commands::CommandList");
}

TEST(AVariable, SessionPlayersVariableSharesItsDesignerObject) {
  auto v = std::make_unique<GameLogic::Data::SessionPlayersVariable>();
  v->OnAfterLoad();
  ASSERT_NE(v->Value(), nullptr);
  // Null players are enough, since only the number of entries is compared.
  v->Value()->SetLostPlayers({nullptr, nullptr});
  EXPECT_EQ(v->_value->LostPlayers().size(), 2u);
}

TEST(AVariable, SpawnPointVariableSharesItsDesignerObject) {
  engine::World world;
  engine::SceneObject& point = world.CreateObject("Spawn0");
  auto v = std::make_unique<GameLogic::Data::SpawnPointVariable>();
  v->OnAfterLoad();
  ASSERT_NE(v->Value(), nullptr);
  v->Value()->SpawnPoints().push_back(point);
  ASSERT_EQ(v->_value->SpawnPoints().size(), 1u);
  EXPECT_EQ(v->_value->SpawnPoints()[0].Address(), &point);
}

}  // namespace
}  // namespace GameCore::Variables
