/*
 * Shows and leaves screens through the core and checks that the helpers attached to them switch
 * their objects and components along. The two disablers differ at the start: one turns its objects
 * off as soon as the core is created, the other touches nothing until the first show or hide. A
 * canvas entry is tested directly, without a core. The last test breaks the references and
 * compares the exception's text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/ui_core/helpers/button_connector.h"
#include "game/ui_core/helpers/ui_component_disabler.h"
#include "game/ui_core/helpers/ui_tovan_disabler.h"
#include "tests/game/ui_core/ui_pack.h"

namespace Karvenn::UI::UICore::Helpers {
namespace {

using ui_test::Find;
using ui_test::UIPack;

TEST(UITovanDisabler, ItsObjectsStayOffFromTheCoresCreationUntilTheScreenIsShown) {
  UIPack pack;
  engine::SceneObject& root = pack.Place("templates/helpers");
  UIC::UICore& core = *root.GetComponent<UIC::UICore>();
  EXPECT_FALSE(Find(root, "Banner").ActiveSelf()) << "deactivated when the core bound the screen";
  EXPECT_FALSE(Find(root, "Panelled/Badge").ActiveSelf());
  // Running frames must not bring the objects back; it takes the screen being shown.
  pack.Frames(3);
  EXPECT_FALSE(Find(root, "Banner").ActiveSelf());

  core.ShowScreen(1);
  // ActiveInHierarchy also needs the parents to be on, while the checks for the off state read the
  // object's own switch.
  EXPECT_TRUE(Find(root, "Banner").ActiveInHierarchy()) << "listed twice, switched twice, on all the same";
  EXPECT_TRUE(Find(root, "Panelled/Badge").ActiveInHierarchy());
  // Leaves through the stack instead of showing another screen; the objects must go off this way
  // as well.
  core.Back();
  EXPECT_FALSE(Find(root, "Banner").ActiveSelf());
  EXPECT_FALSE(Find(root, "Panelled/Badge").ActiveSelf());
}

TEST(UIComponentDisabler, ItsComponentsAreEnabledOnlyWhileTheScreenIsShown) {
  UIPack pack;
  engine::SceneObject& root = pack.Place("templates/helpers");
  UIC::UICore& core = *root.GetComponent<UIC::UICore>();
  engine::MeshRenderer& lamp = *Find(root, "Lamp").GetComponent<engine::MeshRenderer>();
  pack.Frames(1);
  // Screen 1 has not been shown yet, but the lamp keeps the state it has in the template.
  EXPECT_TRUE(lamp.Enabled()) << "nothing is switched before the screen's first show or hide";

  core.ShowScreen(1);
  EXPECT_TRUE(lamp.Enabled());
  core.ShowScreen(0);
  EXPECT_FALSE(lamp.Enabled());
  core.ShowScreen(1);
  EXPECT_TRUE(lamp.Enabled());
}

TEST(UICanvasRaycasterEntry, SwitchesTheCanvasAndItsRaycasterTogether) {
  UIPack pack;
  engine::SceneObject& root = pack.Place("templates/helpers");
  engine::SceneObject& overlay = Find(root, "Overlay");
  // Hide and Show can be called on a const entry because they change the components it refers to,
  // not the entry.
  const UICanvasRaycasterEntry& entry = overlay.GetComponent<ui_test::CanvasEntryHolder>()->_entry;
  entry.Hide();
  EXPECT_FALSE(overlay.GetComponent<engine::Canvas>()->Enabled());
  EXPECT_FALSE(overlay.GetComponent<engine::GraphicRaycaster>()->Enabled());
  entry.Show();
  EXPECT_TRUE(overlay.GetComponent<engine::Canvas>()->Enabled());
  EXPECT_TRUE(overlay.GetComponent<engine::GraphicRaycaster>()->Enabled());
}

TEST(Helpers, NameTheirTypeObjectAndFieldWhenAListedPartIsGone) {
  struct Case {
    const char* fault;
    void (*run)(engine::SceneObject& root);
  };
  const Case cases[] = {
      {"UIComponentDisabler on 'Core/Switching': an entry of _behaviours has been destroyed",
       [](engine::SceneObject& root) { root.GetComponent<UIC::UICore>()->ShowScreen(1); }},
      {"UITovanDisabler on 'Core/Activating': an entry of _go has been destroyed",
       [](engine::SceneObject& root) { root.GetComponent<UIC::UICore>()->ShowScreen(2); }},
      {"ButtonConnector on 'Core/Connector': _target is not set",
       [](engine::SceneObject& root) { ui_test::Get<ButtonConnector>(root, "Connector").Action(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    UIPack pack;
    engine::SceneObject& root = pack.Place("templates/unset_helpers");
    pack.Frames(1);
    // Destroyed after the first frame, so the lists were complete when the core was created and
    // the fault arises when the entry is used. The message then says "has been destroyed", unlike
    // the connector's target, which "is not set".
    pack.world.DestroyImmediate(Find(root, "Gone"));
    try {
      c.run(root);
      // Reached when the call returns normally; without it a case that throws nothing would pass.
      ADD_FAILURE() << "no fault";
    } catch (const engine::MissingReferenceError& e) {
      EXPECT_EQ(std::string(e.what()), c.fault);
    }
  }
}

}  // namespace
}  // namespace Karvenn::UI::UICore::Helpers
