// Plays one whole session through the game's screens as a player would: after a moment on the
// main screen it presses the start control, races each round with its policy, lets the revive
// offer go with the skip button, and on each result screen presses the next button, until the
// game scene loads again for the next session. It notes what the session was: won or not, the
// rounds raced, the player's knock-outs in each, and each round's time from the racers' release
// to the round's screen (the result or the revive offer).
//
// Call Step() before every frame and hand it every analytics event the game sends (Saw); it
// is done when Done().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/game_ui.h"
#include "app/autoplay/race_player.h"
#include "sdk/social/app_event.h"

namespace autoplay {

// The controls a session goes through, by object path; the shipped pack's by default.
struct SessionControls {
  std::string start = "UI/Main/StartButton";
  std::string next = "UI/Result/NextButton";
  std::string skipRevive = "UI/Revive/SkipButton";
  std::string mainScreen = "Main";
  std::string roundScreen = "Round";
  std::string reviveScreen = "Revive";
  std::string resultScreen = "Result";
};

struct RoundRecord {
  int knockOuts = 0;
  double seconds = 0.0;  // release to decision; 0 when the round never started
};

struct SessionRecord {
  int level = -1;      // the level the session started at, as the game reported it
  bool ended = false;  // the next session's scene loaded
  bool won = false;    // the level was completed
  std::vector<RoundRecord> rounds;
  std::string failure;  // why the session did not end cleanly; empty when it did
};

class SessionPlayer {
 public:
  // Throws std::runtime_error when the pack lacks what the player needs (see RacePlayer).
  SessionPlayer(engine::World& world, engine::ContentLibrary& library, PlayerPolicy& policy, SessionControls controls = {});

  // Before a frame.
  void Step();
  void Saw(const sdk::AppEvent& event);
  // The session ended, or failed (Record().failure says why).
  bool Done() const { return record_.ended || !record_.failure.empty(); }
  void Fail(const std::string& why);
  const SessionRecord& Record() const { return record_; }

 private:
  // Presses `path` once the screen has been on top for a moment; its release comes next frame.
  void PressAfterReading(const std::string& path);
  void EndRound();

  engine::World& world_;
  SessionControls controls_;
  GameUi ui_;
  RacePlayer racer_;
  SessionRecord record_;
  std::string screen_;
  double shownAt_ = 0.0;
  bool pressed_ = false;
  std::string waitingFor_;  // the control the player waits to be able to press, and why
  std::optional<engine::Vec2> releaseAt_;
  bool started_ = false;
  uint64_t loadsAtStart_ = 0;
  bool inRound_ = false;
  bool racing_ = false;
  double releasedAt_ = 0.0;
};

}  // namespace autoplay
