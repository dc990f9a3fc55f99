/*
 * Checks which look a base object wears after it is placed and after SetView is called. Look reads
 * the name through the View component, while child counts show whether old looks stay behind. The
 * choice is random, so its evenness is judged over many placements.
 */
#include "game/track/spawners/random_view.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/track/spawners/spawners_pack.h"

namespace GameLogic::Components {
namespace {

using spawners_test::Base;
using spawners_test::SpawnersPack;

// The look now under "Look", or "" when there is none.
std::string Look(engine::SceneObject& root) {
  // Two things give "": the object has no View, or the view data it refers to can no longer be
  // locked.
  const View* view = Base(root).Component<View>();
  const BaseObjectViews::ViewData* data = view ? view->ViewData().Lock() : nullptr;
  return data ? data->Object().Name() : "";
}

TEST(RandomView, DressesItsBaseObjectInAUniformlyChosenLookAsItWakes) {
  SpawnersPack pack;
  int red = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string look = Look(pack.Place("templates/dressed"));
    ASSERT_TRUE(look == "Red" || look == "Blue") << look;
    red += look == "Red" ? 1 : 0;
  }
  // The tolerance accepts 160 to 240 red looks in 400 placements.
  EXPECT_NEAR(red / 400.0, 0.5, 0.1);
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(RandomView, SetViewReplacesTheLook) {
  SpawnersPack pack;
  engine::SceneObject& dressed = pack.Place("templates/dressed");
  RandomView& random = *Base(dressed).Component<RandomView>();
  // With two looks to choose from, twenty calls are all but sure to pick the same look twice
  // running, so replacing a look by its equal is covered too.
  for (int i = 0; i < 20; ++i) random.SetView();
  pack.Frames(1);
  EXPECT_EQ(dressed.GetTransform().Find("Look")->ChildCount(), 1) << "one look at a time";
}

TEST(RandomView, ABaseObjectWithoutViewKeepsItsLook) {
  SpawnersPack pack;
  engine::SceneObject& viewless = pack.Place("templates/viewless");
  // Without a View there is nowhere to put a look, and this counts as normal: no child is added
  // and no error logged.
  EXPECT_EQ(viewless.GetTransform().ChildCount(), 0);
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(RandomView, AnEmptyListOfLooksIsReported) {
  SpawnersPack pack;
  engine::SceneObject& undressed = pack.Place("templates/undressed");
  EXPECT_EQ(pack.Errors(), 1);
  EXPECT_TRUE(pack.sink->Contains("RandomView on 'Undressed': _views is empty"));
  EXPECT_EQ(Look(undressed), "");
}

}  // namespace
}  // namespace GameLogic::Components
