/*
 * Checks a reference to a command list that uses its own Constant or, with UseReference on, the
 * live list of a variable. Insert, Remove and Execute work on the chosen list, and SetValue
 * replaces it. Commands are passed by pointer and run newest first, so the tests keep them as
 * locals and read the order from a log. Without a list the calls throw, except for Insert in
 * constant mode, which creates one.
 */
#include "game/core/variables/command_list_reference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/commands/action_command.h"

namespace GameCore::Variables {
namespace {

TEST(CommandListReference, ConstantModeCreatesItsListOnTheFirstInsert) {
  CommandListReference r;
  ASSERT_EQ(r.Constant, nullptr);
  int runs = 0;
  Commands::ActionCommand count([&runs] { ++runs; });
  r.Insert(&count);
  ASSERT_NE(r.Constant, nullptr);
  r.Execute();
  EXPECT_EQ(runs, 1);
  r.Remove(&count);
  // The list still exists but is empty, so this neither throws nor runs anything.
  r.Execute();
  EXPECT_EQ(runs, 1);
}

TEST(CommandListReference, RemoveOrExecuteBeforeAnyListIsAFault) {
  CommandListReference r;
  Commands::ActionCommand nop([] {});
  EXPECT_THROW(r.Execute(), engine::MissingReferenceError);
  EXPECT_THROW(r.Remove(&nop), engine::MissingReferenceError);
  EXPECT_EQ(r.Constant, nullptr) << "only Insert creates the list";
}

TEST(CommandListReference, TheListConstructorHoldsThatList) {
  // The test keeps its own pointer to the list, so it can see what is inserted through the
  // reference.
  auto list = std::make_shared<Commands::CommandList>();
  CommandListReference r(list);
  EXPECT_FALSE(r.UseReference);
  std::vector<std::string> log;
  Commands::ActionCommand a([&log] { log.push_back("A"); });
  r.Insert(&a);
  EXPECT_EQ(list->Commands().size(), 1u);
  list->Execute();
  EXPECT_EQ(log, std::vector<std::string>{"A"});
}

TEST(CommandListReference, VariableModeWorksOnTheVariablesLiveList) {
  CommandListVariable shared;
  shared.OnAfterLoad();
  CommandListReference announcer;
  announcer.UseReference = true;
  announcer.Variable = shared;
  // The copy takes over the mode and the variable, so both references act on one list.
  CommandListReference listener = announcer;

  std::vector<std::string> log;
  Commands::ActionCommand first([&log] { log.push_back("first"); });
  Commands::ActionCommand second([&log] { log.push_back("second"); });
  listener.Insert(&first);
  shared.Insert(&second);
  EXPECT_EQ(announcer.Constant, nullptr) << "variable mode never creates a constant list";
  announcer.Execute();
  // "first" went in before "second", so it runs after it, even though one came through a reference
  // and the other through the variable.
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));

  // Removes a command that was inserted through the variable, not through this reference.
  listener.Remove(&second);
  log.clear();
  shared.Execute();
  EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST(CommandListReference, VariableModeWithoutAVariableFails) {
  CommandListReference r;
  r.UseReference = true;
  Commands::ActionCommand nop([] {});
  // Even Insert throws here, because it creates a list in constant mode only.
  EXPECT_THROW(r.Insert(&nop), engine::MissingReferenceError);
  EXPECT_THROW(r.Execute(), engine::MissingReferenceError);
}

TEST(CommandListReference, ACommandThatReplacesTheListLetsTheRunEndOnTheListItRan) {
  for (const bool useVariable : {false, true}) {
    SCOPED_TRACE(useVariable ? "variable mode" : "constant mode");
    CommandListVariable shared;
    shared.SetValue(std::make_shared<Commands::CommandList>());  // a live list owned by the value alone
    CommandListReference r;
    r.UseReference = useVariable;
    // Ignored while UseReference is false, so one setup serves both modes.
    r.Variable = shared;
    std::vector<std::string> log;
    Commands::ActionCommand older([&log] { log.push_back("older"); });
    Commands::ActionCommand replacer([&] {
      log.push_back("replacer");
      // The replacer went in last and so runs first, with "older" still waiting in the list that
      // is being replaced. For "older" to be logged, Execute has to keep that list alive until the
      // run ends.
      r.SetValue(std::make_shared<Commands::CommandList>());  // the only owner of the running list goes
    });
    r.Insert(&older);
    r.Insert(&replacer);
    r.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"replacer", "older"}));
    log.clear();
    r.Execute();
    EXPECT_TRUE(log.empty()) << "the new list is empty";
  }
}

}  // namespace
}  // namespace GameCore::Variables
