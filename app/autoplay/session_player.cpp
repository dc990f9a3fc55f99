/*
 * Drives a session as a small state machine keyed on the name of the screen on top. Each Step does
 * one thing in a fixed order: finish a pending press, notice the next scene load, register a
 * change of screen, then act on the current screen. Analytics events arrive separately through Saw
 * and fill in the level, the win and the knock-outs, relying on the round that Step has opened.
 * Once the record is ended or holds a failure, Step does nothing more.
 */
#include "app/autoplay/session_player.h"

#include <stdexcept>

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"

namespace autoplay {
namespace {

// Game time a player looks at a screen before pressing its button.
constexpr double kReadingTime = 0.5;
// A screen a player can act on that answers no press within this much game time has hung.
constexpr double kPatience = 30.0;

}  // namespace

SessionPlayer::SessionPlayer(engine::World& world, engine::ContentLibrary& library, PlayerPolicy& policy,
                             SessionControls controls)
    : world_(world), controls_(std::move(controls)), ui_(world), racer_(world, library, policy) {}

// The first reason is kept, since later failures tend to follow from it. A non-empty reason also
// makes Done() true, so an empty text would not stop the session.
void SessionPlayer::Fail(const std::string& why) {
  if (record_.failure.empty()) record_.failure = why;
}

void SessionPlayer::Saw(const sdk::AppEvent& event) {
  if (event.name == "CompleteLevel") record_.won = true;
  if (event.name == "StartLevel")
    if (const auto level = event.parameters.find("levelNum"); level != event.parameters.end())
      if (const int* value = std::get_if<int>(&level->second)) record_.level = *value;
  // A death counts only between the round screen's arrival and the result or revive screen,
  // because it is added to the last round in the record.
  if (event.name != "PlayerDeath" || !inRound_ || record_.rounds.empty()) return;
  const auto type = event.parameters.find("deathType");
  // 0: an obstacle's knock-out; 1 is the elimination at the round's end.
  if (type != event.parameters.end() && type->second == sdk::AppEventValue(0)) ++record_.rounds.back().knockOuts;
}

void SessionPlayer::Step() {
  if (Done()) return;
  // The release goes to the point that was pressed, even if the control has moved since, and takes
  // the whole Step, so what it causes is looked at in the next one.
  if (releaseAt_) {
    world_.Input().QueuePointerRelease(*releaseAt_);
    releaseAt_.reset();
    return;
  }
  if (started_ && world_.Scenes().LoadCount() != loadsAtStart_) {
    record_.ended = true;
    return;
  }
  const double now = world_.Time().GameTime();
  const std::string screen = ui_.CurrentScreen();
  // A new screen restarts the reading time and the patience, and allows one new press. Having no
  // screen on top counts as a screen with an empty name.
  if (screen != screen_) {
    screen_ = screen;
    shownAt_ = now;
    pressed_ = false;
    waitingFor_.clear();
    if (screen == controls_.roundScreen) {
      // Each arrival of the round screen opens a new record, also when it follows the revive
      // screen.
      record_.rounds.emplace_back();
      inRound_ = true;
      racing_ = false;
    } else if (inRound_ && (screen == controls_.resultScreen || screen == controls_.reviveScreen)) {
      EndRound();
    }
  }
  if (screen == controls_.mainScreen && !started_) {
    PressAfterReading(controls_.start);
    if (pressed_ && !started_) {
      started_ = true;
      // The press is only queued at this point, so the count is taken before it can cause a load;
      // any later difference means the next scene.
      loadsAtStart_ = world_.Scenes().LoadCount();
    }
  } else if (screen == controls_.roundScreen) {
    if (!racing_ && racer_.Racing()) {
      racing_ = true;
      releasedAt_ = now;
    }
    racer_.Step(ui_);
    // Returning here keeps a round out of the patience check below, so a race may last longer than
    // 30 s.
    return;
  } else if (screen == controls_.reviveScreen) {
    PressAfterReading(controls_.skipRevive);
  } else if (screen == controls_.resultScreen) {
    PressAfterReading(controls_.next);
  }
  if (now - shownAt_ > kPatience)
    Fail("nothing happened for " + std::to_string(static_cast<int>(kPatience)) + " s with the screen \"" + screen +
         "\" on top" + (pressed_ || waitingFor_.empty() ? std::string() : "; cannot press " + waitingFor_));
}

// A round whose racer never got to move keeps its 0 seconds. Released at 5.0 and decided at 47.5,
// it records 42.5.
void SessionPlayer::EndRound() {
  inRound_ = false;
  if (racing_) record_.rounds.back().seconds = world_.Time().GameTime() - releasedAt_;
  racing_ = false;
}

void SessionPlayer::PressAfterReading(const std::string& path) {
  if (pressed_ || world_.Time().GameTime() - shownAt_ < kReadingTime) return;
  engine::SceneObject* control = ui_.Find(path);
  // A control that does not exist ends the session at once, while one that exists but cannot be
  // pressed yet is tried again each frame until patience runs out.
  if (!control) return Fail("the pack has no " + path);
  std::string problem;
  const engine::Vec2 at = ui_.PressPoint(*control, problem);
  // A control may grow in or slide in after its screen shows: the player waits for it.
  if (!problem.empty()) {
    waitingFor_ = path + ": " + problem;
    return;
  }
  world_.Input().QueuePointerPress(at);
  releaseAt_ = at;
  pressed_ = true;
}

}  // namespace autoplay
