// Copies of live objects: field values as they are now, references into the source remapped.
#include "engine/content/object_copier.h"

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include "engine/content/content_library.h"
#include "engine/log/log.h"
#include "tests/support/content_test_types.h"

namespace content_test {
namespace {

// Deliberately absent from RegisterTestTypes, so the copier meets a component for which the
// registry has no entry.
class NotRegistered : public Component {};

// The pack stays empty, since these tests copy objects built in code and load no files.
class CopyTest : public ::testing::Test {
 protected:
  CopyTest() {
    RegisterTestTypes(types);
    library = std::make_unique<ContentLibrary>(world, types, hop_test::DiskFiles(), pack.Dir());
  }
  TempPack pack;
  TypeRegistry types;
  World world{WorldOptions{&types}};
  std::unique_ptr<ContentLibrary> library;
};

TEST_F(CopyTest, CopiesLiveValuesAndRemapsReferencesInsideTheSource) {
  // Stands outside the copied tree, so a reference to its label has no counterpart in the copy.
  SceneObject& outsider = world.CreateObject("Outsider");
  Label& outsideLabel = outsider.AddComponent<Label>();
  SceneObject& source = world.CreateObject("Source");
  source.SetLayer(5);
  source.GetTransform().SetLocalPosition(Vec3(1, 2, 3));
  SceneObject& child = world.CreateObject("Child", &source.GetTransform());
  child.SetActive(false);
  Label& childLabel = child.AddComponent<Label>();
  childLabel._text = "live text";
  Mover& mover = source.AddComponent<Mover>();
  mover._speed = 11;
  mover._lines = {1, 2};
  mover._refs.resize(1);
  mover._refs[0].Constant = 8;
  mover._target = child;
  mover._label = childLabel;
  // One reference points into the source and one out of it, so a single list shows both outcomes.
  mover._labels = {&childLabel, &outsideLabel};
  // A designer listener is stored as a target, a registered method and an argument; Show takes
  // none, hence the empty braces. Such data can be copied with its target remapped.
  mover._onHit.AddDesignerListener({Handle<Trackable>(&childLabel), types.Find("Label")->FindMethod("Show"), {}});
  int codeCalls = 0;
  // This listener captures a local variable, so a call arriving through the copy would show in the
  // counter.
  mover._onHit.AddListener([&] { ++codeCalls; });
  source.AddComponent<NotRegistered>();
  // The sink is added just before the copy, so what it holds does not come from building the
  // source.
  auto sink = std::make_shared<MemoryLogSink>();
  world.Log().AddSink(sink);
  Calls(world).clear();

  SceneObject& copy = library->Copy(source);
  Mover& copied = *copy.GetComponent<Mover>();
  // The source has a single child, so child 0 of the copy is its counterpart.
  SceneObject& copiedChild = copy.GetTransform().Child(0).Object();
  EXPECT_NE(&copy, &source);
  EXPECT_EQ(copy.Layer(), 5);
  EXPECT_EQ(copy.GetTransform().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_FALSE(copiedChild.ActiveSelf());
  EXPECT_EQ(copiedChild.GetComponent<Label>()->_text, "live text");
  EXPECT_EQ(copied._speed, 11.0f);
  EXPECT_EQ(copied._lines, (std::vector<int>{1, 2}));
  EXPECT_EQ(copied._refs[0].Constant, 8);
  // Both handles must lead to the copied child; if they were copied as they are, they would still
  // point into the source.
  EXPECT_EQ(copied._target.Lock(), &copiedChild);
  EXPECT_EQ(copied._label.Lock(), copiedChild.GetComponent<Label>());
  EXPECT_EQ(copied._labels[0].Lock(), copiedChild.GetComponent<Label>());
  EXPECT_EQ(copied._labels[1].Lock(), &outsideLabel) << "a reference out of the source stays as it is";
  // The component is left out with a log message, and the rest of the object is still copied.
  EXPECT_EQ(copy.GetComponent<NotRegistered>(), nullptr);
  EXPECT_TRUE(sink->Contains("unregistered type"));
  // The source's own hook ran inside AddComponent, when the speed was still 2, so 11 can only come
  // from the hook of the copy.
  EXPECT_EQ(copied.speedAtCreate, 11) << "fields are copied before the created hook";

  copied._onHit.Invoke();
  // Copying also logged the created hooks of the new components, so just the last entry is
  // compared.
  EXPECT_EQ(Calls(world).back(), "Child.Show");
  EXPECT_EQ(codeCalls, 0) << "code listeners belong to the source";
  // The one listener left is the designer listener.
  EXPECT_EQ(copied._onHit.ListenerCount(), 1u);
}

}  // namespace
}  // namespace content_test
