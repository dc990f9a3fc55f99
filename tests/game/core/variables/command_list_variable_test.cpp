/*
 * Checks that a CommandListVariable passes Insert and Execute on to its live list, and what
 * happens when that list is null or is replaced during a run. Commands run newest first, which the
 * logs show.
 */
#include "game/core/variables/command_list_variable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/commands/action_command.h"

namespace GameCore::Variables {
namespace {

TEST(CommandListVariable, OperatesOnTheLiveList) {
  CommandListVariable v;
  // Makes the stored list the live one, so that Insert has a list to work on.
  v.OnAfterLoad();
  std::vector<std::string> log;
  Commands::ActionCommand a([&log] { log.push_back("A"); });
  Commands::ActionCommand b([&log] { log.push_back("B"); });
  v.Insert(&a);
  v.Insert(&b);
  v.Execute();
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));

  // The session empties a shared list by replacing its commands.
  v.Value()->SetCommands({});
  log.clear();
  v.Execute();
  EXPECT_TRUE(log.empty());
}

TEST(CommandListVariable, ALiveValueWithoutAListFails) {
  CommandListVariable v;
  // Clears only the live value. The stored list is untouched, which is why OnAfterLoad can bring
  // it back below.
  v.SetValue(nullptr);
  Commands::ActionCommand nop([] {});
  EXPECT_THROW(v.Insert(&nop), engine::MissingReferenceError);
  EXPECT_THROW(v.Execute(), engine::MissingReferenceError);
  v.OnAfterLoad();
  EXPECT_NO_THROW(v.Execute()) << "a load gives back the stored list";
}

TEST(CommandListVariable, ACommandThatReplacesTheListLetsTheRunEndOnTheListItRan) {
  CommandListVariable v;
  v.SetValue(std::make_shared<Commands::CommandList>());  // a live list owned by the value alone
  std::vector<std::string> log;
  Commands::ActionCommand older([&log] { log.push_back("older"); });
  Commands::ActionCommand replacer([&] {
    log.push_back("replacer");
    // Runs while "older" is still due in the old list, so the run must hold on to that list until
    // it ends. The next Execute takes the new one.
    v.SetValue(std::make_shared<Commands::CommandList>());  // the only owner of the running list goes
  });
  v.Insert(&older);
  v.Insert(&replacer);
  v.Execute();
  EXPECT_EQ(log, (std::vector<std::string>{"replacer", "older"}));
  log.clear();
  v.Execute();
  EXPECT_TRUE(log.empty()) << "the new list is empty";
}

}  // namespace
}  // namespace GameCore::Variables
