/*
 * Invokes events whose listeners come from template JSON or from code and compares the log of
 * calls with the expected order. The fixture writes a small pack, loads it through a
 * ContentLibrary and instantiates one object with two labelled children, whose methods the
 * listeners name. Setup entries are cleared from the world's log, so each test sees only the
 * effects of its own invocations. The last test needs no world and changes the listeners of a bare
 * event while it is running.
 */
#include "engine/content/event.h"

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include "engine/content/content_library.h"
#include "engine/content/template.h"
#include "engine/log/log.h"
#include "tests/support/content_test_types.h"

namespace content_test {
namespace {

class EventTest : public ::testing::Test {
 protected:
  // The files must be on disk before the library is built on the directory.
  EventTest() {
    RegisterTestTypes(types);
    pack.Write("variables/v.json", R"({"type": "IntVar", "fields": {"_value": 1}})");
    // The `_onScore` entries mix the kinds of target: components on two children, an asset and a
    // scene object. Those without "arg" get the invoked value if their method takes one; SetScore
    // on B is fixed at 100.
    pack.Write("templates/t.json", R"({"root": {"name": "R",
      "components": [{"type": "Mover", "fields": {
        "_onScore": [
          {"target": "#A:Label", "method": "SetScore"},
          {"target": "#B:Label", "method": "SetScore", "arg": 100},
          {"target": "#A:Label", "method": "Show"},
          {"target": "@variables/v", "method": "Add"},
          {"target": "#B", "method": "SetActive", "arg": false}],
        "_onName": [{"target": "#A:Label", "method": "SetText"}, {"target": "#B:Label", "method": "SetText", "arg": "fixed"}]}}],
      "children": [{"name": "A", "components": [{"type": "Label"}]}, {"name": "B", "components": [{"type": "Label"}]}]}})");
    library = std::make_unique<ContentLibrary>(world, types, hop_test::DiskFiles(), pack.Dir());
    const Template* t = library->FindTemplate("templates/t");
    // `root` stays null when the template did not load, so each test asserts on it before use.
    if (t) root = &library->Instantiate(*t);
    Calls(world).clear();
  }
  // Members are destroyed in reverse order, so the library goes before the world and the registry
  // it refers to, and the directory goes last.
  TempPack pack;
  TypeRegistry types;
  World world{WorldOptions{&types}};
  std::unique_ptr<ContentLibrary> library;
  SceneObject* root = nullptr;
};

TEST_F(EventTest, DesignerListenersRunInOrderThenCodeListenersWithFixedOrPassedArguments) {
  ASSERT_NE(root, nullptr) << library->Problems()[0].Line();
  Mover& m = *root->GetComponent<Mover>();
  m._onScore.AddListener([&](int v) { Calls(world).push_back("code " + std::to_string(v)); });
  m._onScore.AddListener([&](int v) { Calls(world).push_back("code2 " + std::to_string(v)); });
  m._onScore.Invoke(7);
  const std::vector<std::string> expected = {"A.SetScore(7)", "B.SetScore(100)", "A.Show", "code 7", "code2 7"};
  EXPECT_EQ(Calls(world), expected);
  // Add writes no log entry, so its call shows only here: the loaded 1 plus the passed 7 gives 8.
  EXPECT_EQ(library->FindAsset<IntVar>("variables/v")->runtime, 8);
  EXPECT_FALSE(root->GetTransform().Find("B")->Object().ActiveSelf());

  Calls(world).clear();
  m._onName.Invoke("passed");
  EXPECT_EQ(Calls(world), (std::vector<std::string>{"A.SetText(passed)", "B.SetText(fixed)"}));
}

TEST_F(EventTest, AListenerWhoseTargetIsGoneIsSkippedSilently) {
  ASSERT_NE(root, nullptr);
  auto sink = std::make_shared<MemoryLogSink>();
  world.Log().AddSink(sink);
  world.Destroy(root->GetTransform().Find("A")->Object());
  // Destroy takes effect at the end of a frame, so A's listeners still have a live target until
  // this tick.
  world.Tick(0.02f);
  Calls(world).clear();
  root->GetComponent<Mover>()->_onScore.Invoke(3);
  // Both listeners on A drop out, SetScore and Show, while B, which comes between them, still
  // runs.
  EXPECT_EQ(Calls(world), (std::vector<std::string>{"B.SetScore(100)"}));
  EXPECT_TRUE(sink->entries.empty());
}

// The two changes act differently: the removed listener is not called even in the running
// invocation, while the added one first runs in the next.
TEST(EventCodeListenerTest, RemovalAndAdditionDuringAnInvocationWaitForTheNextOne) {
  Event<> event;
  std::vector<std::string> calls;
  EventListenerId second = 0;
  event.AddListener([&] {
    calls.push_back("first");
    event.RemoveListener(second);
    event.AddListener([&] { calls.push_back("late"); });
  });
  // The first listener captured `second` by reference, so it sees the id assigned here. In the
  // second round it removes an id that is already gone, which has no effect.
  second = event.AddListener([&] { calls.push_back("second"); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  event.Invoke();
  // The second round adds another "late" listener, but only the one from the first round runs.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

}  // namespace
}  // namespace content_test
