// How a headless human player decides to tap during a race. `perfect` hops whenever the last hop
// lets it hop again and the line ahead is safe for the whole hop: free, or an obstacle it has
// seen turn safe long enough before its safe period ends, or one that has stayed safe all the
// while it watched (a steady one), so a blinking hazard never springs up under it mid-hop; on a
// hazard itself it leaves as soon as the line ahead is not dangerous; `random` taps at random moments; `idle`
// never taps; `skill:P` plays each line perfectly with chance P and otherwise hops at once
// without looking. Each policy draws from its own generator, seeded by the caller,
// so a run with the same seed plays the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace autoplay {

enum class PolicyKind { Perfect, Random, Idle, Skill };

struct PolicySpec {
  PolicyKind kind = PolicyKind::Perfect;
  double skill = 1.0;  // skill:P only
};

// "perfect", "random", "idle" or "skill:P" with P from 0 to 1; throws std::invalid_argument
// naming the text and what is accepted.
PolicySpec ParsePolicy(std::string_view text);
std::string PolicyText(const PolicySpec& spec);

enum class Ahead { Free, Safe, Dangerous };

// What the player sees in one frame of a race.
class RaceView {
 public:
  virtual ~RaceView() = default;
  // Game time, in seconds.
  virtual double Time() const = 0;
  // The racer may move and its last hop lets it hop again.
  virtual bool MayHop() const = 0;
  // The line the racer is on (its hops since it last started over).
  virtual int Line() const = 0;
  // What lies on the line ahead; looked at only when asked.
  virtual Ahead LineAhead() const = 0;
  // Whether the line the racer stands on may hit it if it stays: a blinking obstacle's row, or
  // a stay zone whose timer runs on it.
  virtual bool Exposed() const = 0;
  // How long the obstacle ahead stays safe each time it turns safe, as its designer set it; 0
  // when it does not blink on a timer (or nothing is ahead).
  virtual double SafePeriod() const = 0;
};

class PlayerPolicy {
 public:
  virtual ~PlayerPolicy() = default;
  // Whether the player taps in this frame; asked every frame the racer may move.
  virtual bool Taps(const RaceView& race) = 0;
};

std::unique_ptr<PlayerPolicy> MakePolicy(const PolicySpec& spec, uint64_t seed);

}  // namespace autoplay
