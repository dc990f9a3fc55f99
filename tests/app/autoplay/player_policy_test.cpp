/*
 * Checks the autoplay policies by showing them a hand-made race, one frame at a time, and looking
 * at when they tap. Moment stands in for the race: a test sets its fields, asks Taps for an answer
 * and moves the time on itself, so no real clock is involved. Policies are made from their text
 * form with a fixed seed, which lets a test compare whole runs.
 */
#include "app/autoplay/player_policy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace autoplay {
namespace {

struct Moment final : RaceView {
  double time = 0.0;
  bool mayHop = true;
  int line = 0;
  Ahead ahead = Ahead::Free;
  double safePeriod = 0.0;
  bool exposed = false;
  double Time() const override { return time; }
  bool Exposed() const override { return exposed; }
  double SafePeriod() const override { return safePeriod; }
  bool MayHop() const override { return mayHop; }
  int Line() const override { return line; }
  Ahead LineAhead() const override { return ahead; }
};

// Frame counts below turn into seconds through this: 30 frames are half a second.
constexpr double kFrame = 1.0 / 60.0;

TEST(PlayerPolicy, NamesAreReadAsPlayersWriteThem) {
  struct Case {
    const char* text;
    bool valid;
    PolicyKind kind;
    double skill;
  };
  // The skill rows take both ends of the range, 0 and 1, and values just outside it. NaN has its
  // own row because it compares false with either bound, so a plain "below 0 or above 1" check
  // would let it in.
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
    // The text must survive the round trip unchanged: "skill:0.75" may not come back as
    // "skill:0.750000".
    EXPECT_EQ(PolicyText(spec), c.text);
  }
}

TEST(PlayerPolicy, ThePerfectPlayerHopsOntoLinesThatStaySafeForTheHop) {
  struct Case {
    const char* name;
    std::vector<Ahead> seen;  // what lies ahead, frame by frame, while the racer stands on its line
    bool tapsLast;
    double safePeriod = 0.0;  // the obstacle's designed safe time; 0: unknown
    bool exposed = false;
  };
  // Neither of these two histories contains a change. One second is expected to be too short to
  // count as steady and 200 frames, about 3.3 seconds, long enough.
  const std::vector<Ahead> safeFor = std::vector<Ahead>(60, Ahead::Safe);       // one second
  const std::vector<Ahead> steady = std::vector<Ahead>(200, Ahead::Safe);       // over three seconds
  std::vector<Ahead> justSafe(30, Ahead::Safe);
  // The dangerous stretch lets the player witness the turn to Safe, from which the age of the safe
  // moment is measured.
  justSafe.insert(justSafe.end(), 30, Ahead::Dangerous);
  justSafe.insert(justSafe.end(), 20, Ahead::Safe);  // a third of a second ago
  std::vector<Ahead> safeTooLong = justSafe;
  safeTooLong.insert(safeTooLong.end(), 10, Ahead::Safe);  // half a second ago
  // withinPeriod(50) gives 20 + 50 = 70 safe frames, so the last one comes 69 frames, or 1.15 s,
  // after the turn. That is past the 1.4 - 0.6 = 0.8 s allowed by the known period, whereas
  // safeTooLong ends at about 0.48 s and is still within it.
  const auto withinPeriod = [&justSafe](int framesLater) {
    std::vector<Ahead> seen = justSafe;
    seen.insert(seen.end(), framesLater, Ahead::Safe);
    return seen;
  };
  std::vector<Ahead> blinkingThenLong = justSafe;
  // The 220 safe frames at the end outlast the 200 of `steady`, so the refusal expected here can
  // only come from the danger seen earlier.
  blinkingThenLong.insert(blinkingThenLong.end(), 200, Ahead::Safe);
  // In the row with a 0.3 s period, taking off 0.6 s leaves less than nothing, yet a tap is
  // expected about 0.32 s after the turn.
  const Case cases[] = {
      {"a free line", {Ahead::Free}, true},
      {"a dangerous obstacle", {Ahead::Dangerous}, false},
      {"an obstacle safe for as long as it was watched, but not long", safeFor, false},
      {"a steady obstacle", steady, true},
      {"an obstacle that has just turned safe", justSafe, true},
      {"one that turned safe too long ago", safeTooLong, false},
      {"a blinking one is never taken for steady", blinkingThenLong, false},
      // Safe for 1.4 s each time: a hop takes it until 0.6 s before the period ends.
      {"half a second into a known safe period", safeTooLong, true, 1.4},
      {"too late in a known safe period", withinPeriod(50), false, 1.4},
      {"a known period shorter than a hop still allows the first moments", justSafe, true, 0.3},
      {"standing on a hazard it does not wait for a fresh moment", safeFor, true, 0.0, true},
      {"but not into danger", {Ahead::Dangerous}, false, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new policy for each row, so nothing watched in one row counts in the next.
    auto perfect = MakePolicy(ParsePolicy("perfect"), 1);
    Moment moment;
    moment.safePeriod = c.safePeriod;
    moment.exposed = c.exposed;
    bool taps = false;
    for (Ahead ahead : c.seen) {
      moment.ahead = ahead;
      // Each frame overwrites the answer, so only the one given after the whole history is
      // checked.
      taps = perfect->Taps(moment);
      moment.time += kFrame;
    }
    EXPECT_EQ(taps, c.tapsLast);
  }
}

TEST(PlayerPolicy, WhatThePerfectPlayerSawIsForgottenOnceItLeavesItsLine) {
  auto perfect = MakePolicy(ParsePolicy("perfect"), 1);
  Moment moment;
  moment.ahead = Ahead::Safe;
  for (int i = 0; i < 200; ++i, moment.time += kFrame) perfect->Taps(moment);
  EXPECT_TRUE(perfect->Taps(moment)) << "steady";
  moment.mayHop = false;  // in the air
  EXPECT_FALSE(perfect->Taps(moment));
  moment.mayHop = true;
  // The obstacle is still Safe and the time has not moved since the steady tap, so only the hop
  // and the new line can explain the different answer.
  moment.line = 1;
  EXPECT_FALSE(perfect->Taps(moment)) << "a new line's obstacle is watched from the start";
}

TEST(PlayerPolicy, TheIdlePlayerNeverTaps) {
  // The default moment has a free line ahead, which the perfect player takes at once, so standing
  // still is the idle policy's own choice.
  Moment moment;
  auto idle = MakePolicy(ParsePolicy("idle"), 1);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(idle->Taps(moment));
}

// Taps over `frames` frames, a new line every tenth frame, a dangerous obstacle ahead on every
// other line.
std::vector<bool> Taps(const char* policy, uint64_t seed, int frames = 2000) {
  auto player = MakePolicy(ParsePolicy(policy), seed);
  Moment moment;
  std::vector<bool> taps;
  // The default 2000 frames make 200 lines of ten frames, half of them dangerous: 1000 free frames
  // and 1000 dangerous ones. A tap does not move the racer here, so a player can tap on all ten
  // frames of a line.
  for (int i = 0; i < frames; ++i, moment.time += kFrame) {
    moment.line = i / 10;
    moment.ahead = moment.line % 2 == 1 ? Ahead::Dangerous : Ahead::Free;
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
    // The seeds are fixed, so neither comparison depends on luck from one run to the next.
    EXPECT_EQ(Taps(policy, 7), Taps(policy, 7));
    EXPECT_NE(Taps(policy, 7), Taps(policy, 8));
  }
  // About one tap in twenty frames.
  EXPECT_GT(Count(Taps("random", 3)), 60);
  // One in twenty of 2000 frames is 100 taps; the bounds leave 40 on either side.
  EXPECT_LT(Count(Taps("random", 3)), 140);
}

TEST(PlayerPolicy, SkillIsTheChanceOfLookingBeforeEachLine) {
  // On a dangerous line a careful player waits, a careless one hops at once.
  EXPECT_EQ(Taps("skill:1", 5), Taps("perfect", 5));
  const std::vector<bool> careless = Taps("skill:0", 5);
  EXPECT_EQ(Count(careless), 2000) << "hops whenever it may";
  // Free lines give 1000 taps whatever the skill, and each careless dangerous line adds ten. At
  // 0.5 about 50 of the 100 dangerous lines are careless, which makes about 1500; the margins of
  // 250 rule out a player that nearly always or nearly never looks.
  const int half = Count(Taps("skill:0.5", 5));
  EXPECT_GT(half, 1000 + 250);
  EXPECT_LT(half, 2000 - 250);

  // One decision per line: a careless choice is not drawn again on the same line.
  auto player = MakePolicy(ParsePolicy("skill:0.5"), 11);
  Moment moment;
  moment.ahead = Ahead::Dangerous;
  for (int line = 0; line < 50; ++line) {
    moment.line = line;
    const bool first = player->Taps(moment);
    // Five more calls on the same line would expose a policy that draws on every frame, since at
    // 0.5 the answers would soon differ.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(player->Taps(moment), first) << "line " << line;
  }
  // The line is unchanged, so its earlier decision still stands, and even a careless one must give
  // way to mayHop.
  moment.mayHop = false;
  EXPECT_FALSE(player->Taps(moment)) << "no tap while it may not hop";
}

}  // namespace
}  // namespace autoplay
