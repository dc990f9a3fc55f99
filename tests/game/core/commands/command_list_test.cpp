/*
 * Checks the order in which a command list runs its entries, from the newest to the oldest, and
 * what happens when commands change the list during a run. Most cases sit in a table: a setup
 * fills a fresh bench, the list runs twice with an optional step between, and both logs are
 * compared. The second run shows which changes lasted. The list holds plain pointers, so the bench
 * owns the commands.
 */
#include "game/core/commands/command_list.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace GameCore::Commands {
namespace {

// A command that writes its name into a shared run log, then does its optional action.
struct Probe : ICommand {
  Probe(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
  void Execute() override {
    log.push_back(name);
    if (action) action();
  }
  std::string name;
  std::vector<std::string>& log;
  std::function<void()> action;
};

struct Bench {
  CommandList list;
  std::vector<std::string> log;
  // A deque keeps references to its elements valid when emplace_back adds more. The list and the
  // lambdas hold such addresses, which a growing vector would invalidate.
  std::deque<Probe> probes;

  Probe& Make(const std::string& name) { return probes.emplace_back(name, log); }
  Probe& Add(const std::string& name) {
    Probe& p = Make(name);
    list.Insert(&p);
    return p;
  }
  std::vector<std::string> Run() {
    // Each run is logged from empty, so the second result does not contain the first.
    log.clear();
    list.Execute();
    return log;
  }
};

using Names = std::vector<std::string>;

struct RunCase {
  const char* name;
  std::function<void(Bench&)> setup;
  Names firstRun;
  Names secondRun;
  std::function<void(Bench&)> between = nullptr;  // runs between the two executions
};

const RunCase kRunCases[] = {
    {"NewestFirst",
     [](Bench& b) {
       b.Add("A");
       b.Add("B");
       b.Add("C");
     },
     {"C", "B", "A"},
     {"C", "B", "A"}},
    {"DuplicateRunsTwiceAndRemoveTakesTheOlder",
     [](Bench& b) {
       b.Add("A");
       b.Add("B");
       b.list.Insert(&b.probes.front());
     },
     {"A", "B", "A"},
     // [A, B, A] less the front A is [B, A].
     {"A", "B"},
     [](Bench& b) { b.list.Remove(&b.probes.front()); }},
    {"SelfRemovalKeepsTheRunGoing",
     [](Bench& b) {
       b.Add("A");
       Probe& self = b.Add("B");
       // With [A, B, C], B runs at index 1 and removes itself, leaving [A, C]. The next index is
       // 0, so A still runs and nothing is skipped.
       self.action = [&b, &self] { b.list.Remove(&self); };
       b.Add("C");
     },
     {"C", "B", "A"},
     {"C", "A"}},
    {"InsertedDuringARunWaitsForTheNext",
     [](Bench& b) {
       b.Add("A");
       Probe& d = b.Make("D");
       Probe& inserter = b.Add("B");
       // B appends D at index 2 while the run is at index 1 and moving down, so D waits for the
       // next run. The flag stops the second run from inserting D again.
       inserter.action = [&b, &d, done = false]() mutable {
         if (!done) b.list.Insert(&d);
         done = true;
       };
     },
     {"B", "A"},
     {"D", "B", "A"}},
    {"ReplacingTheListEndsTheRun",
     [](Bench& b) {
       b.Add("A");
       b.Add("B").action = [&b] { b.list.SetCommands({}); };
       b.Add("C");
     },
     {"C", "B"},
     {}},
    {"NullEntriesAreSkipped",
     [](Bench& b) {
       b.Add("A");
       b.list.Insert(nullptr);
       b.Add("B");
     },
     {"B", "A"},
     {"B", "A"}},
    {"RemovingAnOlderEntryMeetsTheRunningOneAgain",
     [](Bench& b) {
       Probe& a = b.Add("A");
       b.Add("B");
       // On the second run A is already gone, so this Remove changes nothing and C runs once.
       b.Add("C").action = [&b, &a] { b.list.Remove(&a); };
     },
     // [A, B, C]: C removes A -> [B, C]; index 1 is C again, then B.
     {"C", "C", "B"},
     {"C", "B"}},
    {"AListShorterThanTheIndexEndsTheRun",
     [](Bench& b) {
       b.Add("A");
       Probe& bProbe = b.Add("B");
       Probe& c = b.Add("C");
       // C at index 2 removes itself and B, leaving [A]. The next index, 1, is past the end, so
       // the run stops without reaching A.
       c.action = [&b, &bProbe, &c, done = false]() mutable {
         if (done) return;
         done = true;
         b.list.Remove(&c);
         b.list.Remove(&bProbe);
       };
     },
     {"C"},
     {"A"}},
    {"ReentrantRunStartsFromTheCountAtThatMoment",
     [](Bench& b) {
       b.Add("A");
       // The outer run executes B, which starts an inner run over both entries: B, A. The outer
       // run then goes on to A, giving B, B, A, A. The depth counter prevents endless recursion
       // and keeps the second run plain.
       b.Add("B").action = [&b, depth = 0]() mutable {
         if (depth++ == 0) b.list.Execute();
       };
     },
     {"B", "B", "A", "A"},
     {"B", "A"}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class CommandListRun : public testing::TestWithParam<RunCase> {};

TEST_P(CommandListRun, RunsInTheDesignedOrder) {
  Bench b;
  GetParam().setup(b);
  EXPECT_EQ(b.Run(), GetParam().firstRun);
  if (GetParam().between) GetParam().between(b);
  EXPECT_EQ(b.Run(), GetParam().secondRun);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandListRun, testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandList, AThrowingCommandEndsTheRunAndOlderEntriesDoNotRun) {
  Bench b;
  b.Add("A");
  b.Add("B").action = [] { throw std::runtime_error("boom"); };
  b.Add("C");
  EXPECT_THROW(b.list.Execute(), std::runtime_error);
  // Reads the log directly, because Run would leave by the exception before returning it.
  EXPECT_EQ(b.log, (Names{"C", "B"}));
}

TEST(CommandList, RemovingAnAbsentCommandChangesNothing) {
  Bench b;
  b.Add("A");
  Probe& stranger = b.Make("X");
  b.list.Remove(&stranger);
  // A null pointer is absent from this list too, so removing it is also without effect.
  b.list.Remove(nullptr);
  EXPECT_EQ(b.list.Commands().size(), 1u);
  EXPECT_EQ(b.Run(), (Names{"A"}));
}

}  // namespace
}  // namespace GameCore::Commands
