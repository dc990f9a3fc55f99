/*
 * Checks a component that keeps its event in a shared command list for as long as it is enabled.
 * Subscribers write their names into a log when the list runs, so the log shows both who is
 * subscribed and in which order. The tests then disable, deactivate or destroy subscribers, also
 * in the middle of a run, and look for entries left behind.
 */
#include "game/core/commands/enquable_velmo_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/commands/action_command.h"

namespace GameCore::Commands {
namespace {

struct Subscribers : testing::Test {
  // The variable is built by hand here, so the fixture makes its after-load call before a
  // subscriber uses the list.
  Subscribers() { shared.OnAfterLoad(); }

  // A live subscriber whose event writes `name` into the log.
  EnquableVelmoEvent& Subscribe(const std::string& name) {
    engine::SceneObject& object = world.CreateDormantObject(name);
    auto& e = object.AddComponent<EnquableVelmoEvent>();
    // The list has to be set while the object is dormant, since awakening it enables the component
    // and subscribes it.
    e.list = shared;
    e._event.AddListener([this, name] { log.push_back(name); });
    world.Awaken(object);
    return e;
  }
  std::vector<std::string> Run() {
    log.clear();
    shared.Execute();
    return log;
  }

  // Declared before the world and so destroyed after it: components that leave the list during the
  // world's teardown still find it alive.
  Variables::CommandListVariable shared;
  engine::World world;
  std::vector<std::string> log;
};

using Names = std::vector<std::string>;

TEST_F(Subscribers, JoinTheListWhenEnabled) {
  Subscribe("A");
  Subscribe("B");
  EXPECT_EQ(Run(), (Names{"B", "A"}));
}

TEST_F(Subscribers, ADisabledSubscriberIsNotRunAndComesBackFirst) {
  EnquableVelmoEvent& a = Subscribe("A");
  Subscribe("B");
  a.SetEnabled(false);
  EXPECT_EQ(Run(), (Names{"B"}));
  // Enabling inserts the entry anew as the newest, so the list goes from [B] to [B, A] and A now
  // runs first.
  a.SetEnabled(true);
  EXPECT_EQ(Run(), (Names{"A", "B"}));
}

TEST_F(Subscribers, DeactivatingOrDestroyingTheObjectUnsubscribes) {
  EnquableVelmoEvent& a = Subscribe("A");
  EnquableVelmoEvent& b = Subscribe("B");
  a.Object().SetActive(false);
  EXPECT_EQ(Run(), (Names{"B"}));
  world.Destroy(b.Object());
  // Destroy only marks the object; the tick removes it and with it the subscription.
  world.Tick(0.02f);
  EXPECT_TRUE(Run().empty());
  EXPECT_TRUE(shared.Value()->Commands().empty());
}

TEST_F(Subscribers, AnEventThatHidesItsOwnObjectLetsTheOlderOnesRun) {
  Subscribe("A");
  EnquableVelmoEvent& screen = Subscribe("Screen");
  // The listener added by Subscribe logs the name first, then this one hides the object and takes
  // the entry out of the list during the run. A, the older entry, still gets its turn.
  screen._event.AddListener([&screen] { screen.Object().SetActive(false); });
  Subscribe("C");
  EXPECT_EQ(Run(), (Names{"C", "Screen", "A"}));
  EXPECT_EQ(Run(), (Names{"C", "A"}));
}

// Disables another component of its object from its own disabled hook.
class DisablesOnDisable final : public engine::Component {
 public:
  void OnDisabled() override { target->SetEnabled(false); }
  engine::Component* target = nullptr;
};

TEST_F(Subscribers, ASubscriberDisabledByASiblingWhileItsObjectGoesLeavesTheList) {
  // Both turns use the same shared list, so an entry left by the first would also show up in the
  // second.
  for (const bool destroyActive : {false, true}) {
    SCOPED_TRACE(destroyActive ? "destroyed while active" : "deactivated, then destroyed");
    engine::SceneObject& object = world.CreateDormantObject("Panel");
    auto& sibling = object.AddComponent<DisablesOnDisable>();
    auto& e = object.AddComponent<EnquableVelmoEvent>();
    e.list = shared;
    e._event.AddListener([this] { log.push_back("Panel"); });
    sibling.target = &e;
    world.Awaken(object);
    if (!destroyActive) object.SetActive(false);
    world.Destroy(object);
    world.Tick(0.02f);
    EXPECT_TRUE(Run().empty());
    EXPECT_TRUE(shared.Value()->Commands().empty());
  }
}

TEST_F(Subscribers, AMissingListIsReportedAndTheObjectStillBuilds) {
  auto sink = std::make_shared<engine::MemoryLogSink>();
  world.Log().AddSink(sink);
  engine::SceneObject& object = world.CreateObject("Orphan");
  // The object is already live, so adding the component enables it at once, before a list could be
  // assigned. The failure ends up as one error line and does not escape from AddComponent.
  object.AddComponent<EnquableVelmoEvent>();
  EXPECT_EQ(sink->Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(sink->Contains("OnEnabled"));
}

}  // namespace
}  // namespace GameCore::Commands
