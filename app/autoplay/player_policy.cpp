#include "app/autoplay/player_policy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace autoplay {
namespace {

// splitmix64: the same numbers on every compiler and library, unlike the standard
// distributions, so a seed plays the same everywhere.
class Draws {
 public:
  explicit Draws(uint64_t seed) : state_(seed) {}
  // Uniform in [0, 1).
  double Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
  }
  bool Chance(double p) { return Next() < p; }

 private:
  uint64_t state_;
};

// Watches the line ahead from the line it stands on: a hop takes about half a second from its
// start until the racer is clear of the line it crosses, so an obstacle that is safe now may not
// be by then, unless it has only just turned safe or never changes.
class Watcher {
 public:
  // The racer left its line (or may not hop): what it saw there is no longer worth anything.
  void Forget() { watching_ = false; }
  // Called while the racer stands on its line and may hop.
  bool SafeForAHop(const RaceView& race) {
    const double now = race.Time();
    if (!watching_) {
      watching_ = true;
      watchedSince_ = now;
      turnedSafeAt_ = -1.0;
      last_ = Ahead::Free;
      sawChange_ = false;
    }
    const Ahead ahead = race.LineAhead();
    if (ahead != last_) {
      if (last_ != Ahead::Free && ahead != Ahead::Free) sawChange_ = true;
      if (ahead == Ahead::Safe && last_ == Ahead::Dangerous) turnedSafeAt_ = now;
      last_ = ahead;
    }
    if (ahead == Ahead::Free) return true;
    if (ahead == Ahead::Dangerous) return false;
    // Standing on a hazard, waiting for a better moment is the greater risk.
    if (race.Exposed()) return true;
    const double window = std::max(kFreshWindow, race.SafePeriod() - kHopExposure);
    const bool fresh = turnedSafeAt_ >= 0.0 && now - turnedSafeAt_ <= window;
    const bool steady = !sawChange_ && now - watchedSince_ >= kSteadyTime;
    return fresh || steady;
  }

 private:
  // How soon after turning safe an obstacle of unknown period may still be hopped onto.
  static constexpr double kFreshWindow = 0.4;
  // From a hop's start until the racer has left the line it hopped onto, with a margin.
  static constexpr double kHopExposure = 0.6;
  // How long an obstacle must stay safe, unchanged, to count as one that does not blink.
  static constexpr double kSteadyTime = 3.0;

  bool watching_ = false;
  double watchedSince_ = 0.0;
  double turnedSafeAt_ = -1.0;
  Ahead last_ = Ahead::Free;
  bool sawChange_ = false;
};

class Perfect final : public PlayerPolicy {
 public:
  bool Taps(const RaceView& race) override {
    if (!race.MayHop()) {
      watcher_.Forget();
      return false;
    }
    return watcher_.SafeForAHop(race);
  }

 private:
  Watcher watcher_;
};

// About three taps a second at sixty frames a second, with no regard for the track.
class Random final : public PlayerPolicy {
 public:
  explicit Random(uint64_t seed) : draws_(seed) {}
  bool Taps(const RaceView&) override { return draws_.Chance(1.0 / 20.0); }

 private:
  Draws draws_;
};

class Idle final : public PlayerPolicy {
 public:
  bool Taps(const RaceView&) override { return false; }
};

// One decision per line, as a player who sometimes looks and sometimes does not.
class Skill final : public PlayerPolicy {
 public:
  Skill(double skill, uint64_t seed) : skill_(skill), draws_(seed) {}
  bool Taps(const RaceView& race) override {
    if (!race.MayHop()) {
      watcher_.Forget();
      return false;
    }
    if (!decided_ || race.Line() != line_) {
      decided_ = true;
      line_ = race.Line();
      careful_ = draws_.Chance(skill_);
    }
    return !careful_ || watcher_.SafeForAHop(race);
  }

 private:
  double skill_;
  Draws draws_;
  Watcher watcher_;
  bool decided_ = false;
  int line_ = 0;
  bool careful_ = true;
};

}  // namespace

PolicySpec ParsePolicy(std::string_view text) {
  if (text == "perfect") return {PolicyKind::Perfect, 1.0};
  if (text == "random") return {PolicyKind::Random, 0.0};
  if (text == "idle") return {PolicyKind::Idle, 0.0};
  constexpr std::string_view kSkill = "skill:";
  if (text.substr(0, kSkill.size()) == kSkill) {
    const std::string number(text.substr(kSkill.size()));
    char* end = nullptr;
    const double p = std::strtod(number.c_str(), &end);
    if (!number.empty() && *end == '\0' && std::isfinite(p) && p >= 0.0 && p <= 1.0) return {PolicyKind::Skill, p};
  }
  throw std::invalid_argument("no player is called '" + std::string(text) +
                              "': perfect, random, idle or skill:P (P from 0 to 1, the chance of a perfect line)");
}

std::string PolicyText(const PolicySpec& spec) {
  switch (spec.kind) {
    case PolicyKind::Perfect:
      return "perfect";
    case PolicyKind::Random:
      return "random";
    case PolicyKind::Idle:
      return "idle";
    case PolicyKind::Skill: {
      char text[32];
      std::snprintf(text, sizeof text, "skill:%g", spec.skill);
      return text;
    }
  }
  return "?";
}

std::unique_ptr<PlayerPolicy> MakePolicy(const PolicySpec& spec, uint64_t seed) {
  switch (spec.kind) {
    case PolicyKind::Perfect:
      return std::make_unique<Perfect>();
    case PolicyKind::Random:
      return std::make_unique<Random>(seed);
    case PolicyKind::Idle:
      return std::make_unique<Idle>();
    case PolicyKind::Skill:
      return std::make_unique<Skill>(spec.skill, seed);
  }
  throw std::invalid_argument("unknown player policy");
}

}  // namespace autoplay
