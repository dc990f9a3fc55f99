/*
 * Drives a model's animator through ViewData by trigger and parameter name, then through an event
 * bound in a template, and reads back the current state. Triggers and values are set at once, but
 * the state changes only when a frame runs, so the state checks come after Frames.
 */
#include "game/players/views/view_data.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "game/core/variables/command_list_variable.h"
#include "tests/game/players/views/views_pack.h"

namespace GameLogic::BaseObjectViews {
namespace {

using views_test::ViewsPack;

TEST(ViewData, DrivesTheModelsAnimatorByName) {
  ViewsPack pack;
  engine::SceneObject& model = pack.Place("templates/models/red");
  ViewData& view = *model.GetComponent<ViewData>();
  engine::Animator& animator = view.Animator().Get();
  pack.Frames(1);
  ASSERT_EQ(animator.CurrentStateName(), "Idle");

  view.SetAnimTrigger("Jump");
  pack.Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Jump");
  // 13 frames of 40 ms make 520 ms, the first whole frame past the 0.5 s.
  pack.Frames(13);  // the 0.5 s jump ends
  EXPECT_EQ(animator.CurrentStateName(), "Idle");

  view.SetAnimBool("Won", true);
  EXPECT_TRUE(animator.GetBool("Won"));
  pack.Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Dance");

  view.SetAnimTrigger("Wave");  // the model has no such trigger: the animator warns
  pack.Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Dance");
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(ViewData, ADesignerBoundEventFiresTheTrigger) {
  ViewsPack pack;
  engine::SceneObject& cheer = pack.Place("templates/cheering_model");
  engine::Animator& animator = *cheer.GetTransform().Find("Red")->Object().GetComponent<engine::Animator>();
  pack.Frames(1);

  // The test calls no ViewData itself: running the command list is enough to reach the trigger
  // through the binding in the template.
  pack.Asset<GameCore::Variables::CommandListVariable>("variables/round_won").Execute();
  pack.Frames(1);
  EXPECT_EQ(animator.CurrentStateName(), "Jump");
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(ViewData, AModelWithoutAnimatorIsReportedByName) {
  ViewsPack pack;
  engine::SceneObject& model = pack.Place("templates/models/still");
  ViewData& view = *model.GetComponent<ViewData>();
  try {
    // Fetching the component works without an animator; the reference is only missed when a
    // trigger has to use it.
    view.SetAnimTrigger("Jump");
    ADD_FAILURE() << "no animator to fire";
  } catch (const engine::MissingReferenceError& e) {
    EXPECT_STREQ(e.what(), "ViewData on 'Still': _animator is not set");
  }
}

}  // namespace
}  // namespace GameLogic::BaseObjectViews
