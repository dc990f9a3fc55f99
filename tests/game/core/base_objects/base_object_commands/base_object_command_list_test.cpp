/*
 * Runs command lists against objects in a real world and reads the outcome from a log of text
 * lines. Each stamp appends its own name and its invoker's, so one comparison checks order, target
 * and how far a run got. Lists are filled through their asset slots before Init, through Insert,
 * or both, and then executed.
 */
#include "game/core/base_objects/base_object_commands/base_object_command_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/base_objects/base_object_commands/action_base_object_command.h"

namespace GameCore::BaseObjects::BaseObjectCommands {
namespace {

using Lines = std::vector<std::string>;

// A command asset that writes its name and the invoker's object name.
struct Stamp : ABaseObjectSOCommand {
  Stamp(std::string name, Lines& log) : name(std::move(name)), log(log) {}
  void Execute(BaseObject& invoker) override { log.push_back(name + "@" + invoker.Object().Name()); }
  std::string name;
  // A reference to the fixture's log, which is declared before the stamps and so outlives them.
  Lines& log;
};

struct BaseObjectCommandListTest : testing::Test {
  BaseObject& Entity(const std::string& entityName) {
    return world.CreateObject(entityName).AddComponent<BaseObject>();
  }

  Lines log;
  Stamp x{"X", log};
  Stamp y{"Y", log};
  engine::World world;
};

// The list runs from its newest entry to its oldest. Init takes in X and Y, Insert adds Z, and the
// run is Z, Y, X.
TEST_F(BaseObjectCommandListTest, CodeInsertedCommandsRunBeforeTheAssetsWhichRunLastFirst) {
  BaseObject& racer = Entity("Racer");
  BaseObjectCommandList list;
  list._soCommands = {x, y};
  list.Init(racer);
  ActionBaseObjectCommand z([this] { log.push_back("Z"); });
  list.Insert(&z);
  list.Execute();
  EXPECT_EQ(log, (Lines{"Z", "Y@Racer", "X@Racer"}));
}

TEST_F(BaseObjectCommandListTest, AnExplicitInvokerReplacesTheBoundOne) {
  BaseObject& racer = Entity("Racer");
  BaseObject& other = Entity("Other");
  BaseObjectCommandList list;
  list._soCommands = {x};
  list.Init(racer);
  list.Execute(other);
  EXPECT_EQ(log, Lines{"X@Other"});
}

TEST_F(BaseObjectCommandListTest, WithoutALiveInvokerTheCommandFormDoesNothing) {
  BaseObjectCommandList unbound;
  unbound.Insert(&x);
  EXPECT_NO_THROW(unbound.Execute());

  BaseObject& racer = Entity("Racer");
  BaseObjectCommandList bound;
  bound._soCommands = {x};
  bound.Init(racer);
  // Destroys the invoker while the list is still bound to it; Execute must notice and skip X.
  world.DestroyImmediate(racer.Object());
  bound.Execute();
  EXPECT_TRUE(log.empty());
}

// X, Y, X loses its oldest X and becomes Y, X, which runs backwards as X, Y. Removing the newest
// instead would give Y, X.
TEST_F(BaseObjectCommandListTest, RemoveTakesOutTheFirstEqualEntry) {
  BaseObject& racer = Entity("Racer");
  BaseObjectCommandList list;
  list.Init(racer);
  list.Insert(&x);
  list.Insert(&y);
  list.Insert(&x);
  list.Remove(&x);
  list.Execute();
  EXPECT_EQ(log, (Lines{"X@Racer", "Y@Racer"}));
}

// Running backwards, Y executes first, the empty slot throws, and X is never reached. What Y did
// stays done.
TEST_F(BaseObjectCommandListTest, AnEmptySlotFailsTheRunThere) {
  BaseObject& racer = Entity("Racer");
  BaseObjectCommandList list;
  list._soCommands = {x, engine::Handle<ABaseObjectSOCommand>(), y};
  list.Init(racer);
  EXPECT_THROW(list.Execute(), engine::MissingReferenceError);
  EXPECT_EQ(log, Lines{"Y@Racer"});
}

}  // namespace
}  // namespace GameCore::BaseObjects::BaseObjectCommands
