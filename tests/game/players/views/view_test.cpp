/*
 * Checks how a View swaps the model under its view parent. SetView takes a template, makes the new
 * model and points ViewData at it; the replaced model is gone once a frame has run. It throws if
 * the template has no ViewData on its root, which leaves the current model in place, or if there
 * is no view parent, in which case no object is added to the world.
 */
#include "game/players/views/view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/template_ref.h"
#include "tests/game/players/views/views_pack.h"

namespace GameLogic::Components {
namespace {

using views_test::Base;
using views_test::ViewsPack;

// The models under the view parent that are not on their way out.
std::vector<std::string> Models(const View& view) {
  std::vector<std::string> names;
  for (engine::Transform* child : view.ViewParent().Get().GetTransform().Children())
    if (!child->Object().IsPendingDestroy()) names.push_back(child->Object().Name());
  return names;
}

TEST(View, SetViewReplacesTheModelUnderTheViewParent) {
  ViewsPack pack;
  engine::SceneObject& racer = pack.Place("templates/racer");
  View& view = *Base(racer).Component<View>();
  ASSERT_EQ(Models(view), std::vector<std::string>{"Blue"}) << "the template's own model";
  // A handle can still be asked about an object that is gone, so it can tell below that the first
  // model was destroyed, even though the last one is also named Blue.
  engine::Handle<engine::SceneObject> blue = view.ViewData().Get().Object();

  view.SetView(pack.Template("templates/models/red"));
  // The second call follows with no frame between, so red is replaced before a frame ever ran with
  // it.
  view.SetView(pack.Template("templates/models/blue"));
  pack.Frames(1);
  EXPECT_TRUE(blue.IsMissing());
  ASSERT_EQ(view.ViewParent().Get().GetTransform().ChildCount(), 1) << "only the last model is left";
  engine::SceneObject& model = view.ViewParent().Get().GetTransform().Child(0).Object();
  EXPECT_EQ(model.Name(), "Blue");
  EXPECT_EQ(&view.ViewData().Get().Object(), &model);
  EXPECT_EQ(pack.Errors(), 0);
}

TEST(View, AModelTemplateWithoutViewDataIsRefusedAndTheCurrentModelStays) {
  ViewsPack pack;
  engine::SceneObject& racer = pack.Place("templates/racer");
  View& view = *Base(racer).Component<View>();
  BaseObjectViews::ViewData* current = view.ViewData().Lock();

  try {
    view.SetView(pack.Template("templates/models/bare"));
    ADD_FAILURE() << "a model without ViewData was taken";
  } catch (const engine::MissingReferenceError& e) {
    EXPECT_STREQ(e.what(), "View on 'Racer/Body': the model template 'templates/models/bare' has no ViewData on its root");
  }
  pack.Frames(1);
  EXPECT_EQ(view.ViewData().Lock(), current);
  EXPECT_EQ(Models(view), std::vector<std::string>{"Blue"});
}

TEST(View, WithoutAViewParentNothingIsMade) {
  ViewsPack pack;
  engine::SceneObject& racer = pack.Place("templates/racer");
  View& view = *Base(racer).Component<View>();
  view.SetViewParent(nullptr);
  // Counted after the racer is placed, so an object made before the throw and left behind would
  // show as a difference.
  const size_t objects = pack.world.AllObjects().size();

  EXPECT_THROW(view.SetView(pack.Template("templates/models/red")), engine::MissingReferenceError);
  EXPECT_EQ(pack.world.AllObjects().size(), objects);
}

}  // namespace
}  // namespace GameLogic::Components
