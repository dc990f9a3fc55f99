#include "app/autoplay/player_policy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace autoplay {
namespace {

struct Moment final : RaceView {
  bool mayHop = true;
  int line = 0;
  bool danger = false;
  mutable int looks = 0;
  bool MayHop() const override { return mayHop; }
  int Line() const override { return line; }
  bool DangerAhead() const override {
    ++looks;
    return danger;
  }
};

TEST(PlayerPolicy, NamesAreReadAsPlayersWriteThem) {
  struct Case {
    const char* text;
    bool valid;
    PolicyKind kind;
    double skill;
  };
  const Case cases[] = {
      {"perfect", true, PolicyKind::Perfect, 1.0}, {"random", true, PolicyKind::Random, 0.0},
      {"idle", true, PolicyKind::Idle, 0.0},       {"skill:0.75", true, PolicyKind::Skill, 0.75},
      {"skill:0", true, PolicyKind::Skill, 0.0},   {"skill:1", true, PolicyKind::Skill, 1.0},
      {"skill:", false, {}, 0},                    {"skill:1.01", false, {}, 0},
      {"skill:-0.1", false, {}, 0},                {"skill:nan", false, {}, 0},
      {"skill:0.5x", false, {}, 0},                {"Perfect", false, {}, 0},
      {"", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (!c.valid) {
      EXPECT_THROW(ParsePolicy(c.text), std::invalid_argument);
      continue;
    }
    const PolicySpec spec = ParsePolicy(c.text);
    EXPECT_EQ(spec.kind, c.kind);
    EXPECT_DOUBLE_EQ(spec.skill, c.skill);
    EXPECT_EQ(PolicyText(spec), c.text);
  }
}

TEST(PlayerPolicy, ThePerfectPlayerHopsWhenItMayAndTheLineAheadIsSafe) {
  struct Case {
    bool mayHop;
    bool danger;
    bool taps;
  };
  for (const Case& c : {Case{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}}) {
    Moment moment;
    moment.mayHop = c.mayHop;
    moment.danger = c.danger;
    EXPECT_EQ(MakePolicy(ParsePolicy("perfect"), 1)->Taps(moment), c.taps) << c.mayHop << c.danger;
  }
}

TEST(PlayerPolicy, TheIdlePlayerNeverTaps) {
  Moment moment;
  auto idle = MakePolicy(ParsePolicy("idle"), 1);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(idle->Taps(moment));
}

// Taps over `frames` frames, a new line every tenth frame, danger on every other line.
std::vector<bool> Taps(const char* policy, uint64_t seed, int frames = 2000) {
  auto player = MakePolicy(ParsePolicy(policy), seed);
  Moment moment;
  std::vector<bool> taps;
  for (int i = 0; i < frames; ++i) {
    moment.line = i / 10;
    moment.danger = moment.line % 2 == 1;
    taps.push_back(player->Taps(moment));
  }
  return taps;
}

int Count(const std::vector<bool>& taps) {
  int n = 0;
  for (bool tap : taps) n += tap ? 1 : 0;
  return n;
}

TEST(PlayerPolicy, RandomAndSkilledPlayersPlayTheSameForASeedAndOtherwiseForAnother) {
  for (const char* policy : {"random", "skill:0.5"}) {
    SCOPED_TRACE(policy);
    EXPECT_EQ(Taps(policy, 7), Taps(policy, 7));
    EXPECT_NE(Taps(policy, 7), Taps(policy, 8));
  }
  // About one tap in twenty frames.
  EXPECT_GT(Count(Taps("random", 3)), 60);
  EXPECT_LT(Count(Taps("random", 3)), 140);
}

TEST(PlayerPolicy, SkillIsTheChanceOfLookingBeforeEachLine) {
  // On a dangerous line a careful player waits, a careless one hops at once.
  EXPECT_EQ(Taps("skill:1", 5), Taps("perfect", 5));
  const std::vector<bool> careless = Taps("skill:0", 5);
  EXPECT_EQ(Count(careless), 2000) << "hops whenever it may";
  const int half = Count(Taps("skill:0.5", 5));
  EXPECT_GT(half, 1000 + 250);
  EXPECT_LT(half, 2000 - 250);

  // One decision per line: a careless choice is not drawn again on the same line.
  auto player = MakePolicy(ParsePolicy("skill:0.5"), 11);
  Moment moment;
  moment.danger = true;
  for (int line = 0; line < 50; ++line) {
    moment.line = line;
    const bool first = player->Taps(moment);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(player->Taps(moment), first) << "line " << line;
  }
  moment.mayHop = false;
  EXPECT_FALSE(player->Taps(moment)) << "no tap while it may not hop";
}

}  // namespace
}  // namespace autoplay
