// Template instantiation: fresh copies with their fields set before any hook runs.
#include "engine/content/build_context.h"

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include "engine/content/content_library.h"
#include "engine/content/template.h"
#include "tests/support/content_test_types.h"

namespace content_test {
namespace {

// Writes a small content pack to disk and opens a library over it. The members are destroyed in
// reverse order, so the library goes before the world and the type registry it was given, and the
// pack's directory goes last.
class InstantiateTest : public ::testing::Test {
 protected:
  InstantiateTest() {
    RegisterTestTypes(types);
    pack.Write("variables/v.json", R"({"type": "IntVar", "fields": {"_value": 9}})");
    pack.Write("templates/label.json", R"({"root": {"name": "Tag", "components": [{"type": "Label"}]}})");
    // The tests pin down the reference forms: "#" is the root of the copy, "#Body/Name" an object
    // below it, a suffix such as ":Label" picks a component, and "@variables/v" names a shared
    // asset. Child Tag is itself a template, so "#Tag" has to reach into a nested copy.
    pack.Write("templates/racer.json", R"({"root": {
      "name": "Racer",
      "components": [{"type": "Mover", "fields": {
        "_speed": 7, "_level": "@variables/v", "_target": "#", "_label": "#Body/Name",
        "_labels": ["#Body/Name", "#Tag"], "_spawn": "templates/label",
        "_onHit": [{"target": "#Body/Name:Label", "method": "SetText", "arg": "ouch"},
                   {"target": "#Body", "method": "SetActive", "arg": false}]}}],
      "children": [
        {"name": "Body", "children": [{"name": "Name", "components": [{"type": "Label"}]}]},
        {"name": "Tag", "template": "templates/label", "active": false},
        {"name": "Off", "components": [{"type": "Label", "enabled": false}]}
      ]}})");
    library = std::make_unique<ContentLibrary>(world, types, hop_test::DiskFiles(), pack.Dir());
    racer = library->FindTemplate("templates/racer");
  }

  TempPack pack;
  TypeRegistry types;
  World world{WorldOptions{&types}};
  std::unique_ptr<ContentLibrary> library;
  // Stays null if the template cannot be found, so the tests assert on it before use.
  const Template* racer = nullptr;
};

TEST_F(InstantiateTest, InternalReferencesPointIntoTheCopyAndAssetsAreShared) {
  ASSERT_NE(racer, nullptr) << library->Problems()[0].Line();
  SceneObject& a = library->Instantiate(*racer);
  SceneObject& b = library->Instantiate(*racer);
  Mover& ma = *a.GetComponent<Mover>();
  Mover& mb = *b.GetComponent<Mover>();
  EXPECT_EQ(ma._target.Lock(), &a);
  EXPECT_EQ(mb._target.Lock(), &b);
  // Looks the label up by path in the copy itself, so a reference left pointing at the template or
  // at the other instance would fail.
  EXPECT_EQ(ma._label.Lock(), a.GetTransform().Find("Body/Name")->Object().GetComponent<Label>());
  EXPECT_EQ(mb._label.Lock(), b.GetTransform().Find("Body/Name")->Object().GetComponent<Label>());
  ASSERT_EQ(ma._labels.size(), 2u);
  EXPECT_EQ(ma._labels[1]->Object().Name(), "Tag");
  EXPECT_TRUE(ma._labels[1]->Object().GetTransform().IsChildOf(a.GetTransform()));
  // Both copies hold the very same asset object, unlike the references inside the tree.
  EXPECT_EQ(ma._level.Lock(), mb._level.Lock());
  EXPECT_EQ(ma._level.Lock(), library->FindAsset("variables/v"));
}

TEST_F(InstantiateTest, TwoInstancesAreIndependent) {
  ASSERT_NE(racer, nullptr);
  SceneObject& a = library->Instantiate(*racer);
  SceneObject& b = library->Instantiate(*racer);
  Mover& ma = *a.GetComponent<Mover>();
  ma._speed = 1;
  ma._label->_text = "changed";
  // Runs both listeners of _onHit: SetText replaces "changed" with "ouch", and SetActive(false)
  // switches off Body. Only a may change.
  ma._onHit.Invoke();
  EXPECT_EQ(b.GetComponent<Mover>()->_speed, 7.0f);
  EXPECT_EQ(b.GetComponent<Mover>()->_label->_text, "label");
  EXPECT_EQ(ma._label->_text, "ouch");
  EXPECT_FALSE(a.GetTransform().Find("Body")->Object().ActiveSelf());
  EXPECT_TRUE(b.GetTransform().Find("Body")->Object().ActiveSelf());
  // The tick gives the world a frame to carry out the destruction before b and its reference are
  // checked.
  world.Destroy(a);
  world.Tick(0.02f);
  EXPECT_TRUE(b.IsAlive());
  EXPECT_FALSE(b.GetComponent<Mover>()->_label.IsMissing());
}

TEST_F(InstantiateTest, FieldsAreSetBeforeTheHooksRunInTreeOrder) {
  ASSERT_NE(racer, nullptr);
  SceneObject& a = library->Instantiate(*racer);
  const Mover& m = *a.GetComponent<Mover>();
  // The value Mover noted in its creation hook, so 7 means the field was already set by then.
  EXPECT_EQ(m.speedAtCreate, 7);
  EXPECT_TRUE(m.labelAtCreate);
  // Parents come before children and siblings keep file order. Body has no component and so no
  // entry, while Tag, which is inactive, and Off, whose label is disabled, still get their
  // creation hook. The asset is loaded before any of them.
  const std::vector<std::string> expected = {"loaded variables/v", "created Racer", "created Name", "created Tag",
                                             "created Off"};
  EXPECT_EQ(Calls(world), expected);
  EXPECT_FALSE(a.GetTransform().Find("Tag")->Object().ActiveSelf());
  EXPECT_FALSE(a.GetTransform().Find("Off")->Object().GetComponent<Label>()->Enabled());
  world.Tick(0.02f);
  EXPECT_TRUE(m.HasStarted());
}

TEST_F(InstantiateTest, ATemplateReferenceInstantiatesUnderAParentAtAPlace) {
  ASSERT_NE(racer, nullptr);
  SceneObject& a = library->Instantiate(*racer, nullptr, Vec3(1, 2, 3), QuatFromEuler(Vec3(0, 90, 0)));
  EXPECT_NEAR(glm::distance(a.GetTransform().Position(), Vec3(1, 2, 3)), 0.0f, 1e-5f);
  const TemplateRef& spawn = a.GetComponent<Mover>()->_spawn;
  SceneObject& tag = spawn.Instantiate(&a.GetTransform());
  // The name comes from the root in templates/label.json. The racer now has two children called
  // Tag, so the spawned one is checked through the returned reference and not by path.
  EXPECT_EQ(tag.Name(), "Tag");
  EXPECT_EQ(tag.GetTransform().Parent(), &a.GetTransform());
  EXPECT_NE(tag.GetComponent<Label>(), nullptr);
  // A reference that names no template throws instead of returning an object.
  EXPECT_THROW(TemplateRef().Instantiate(), MissingReferenceError);
}

}  // namespace
}  // namespace content_test
