/*
 * Plays the game through its pointer and keyboard input, one decision before each frame. Step
 * reads the name of the current screen from the narrator and chooses what to do there: type the
 * nickname, press a button after a pause, or let the race player act. The time the screen appeared
 * and whether its button was pressed are shared by these actions, and both start over when the
 * screen changes. A screen that stays unanswered too long makes Step return false; a missing
 * control throws.
 */
#include "app/headless/scripted_human.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "app/headless/session_narrator.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "game/ui_core/ui_core.h"
#include "game/ui_core/ui_screen.h"

namespace {

// Game time the scripted human waits for a screen it can act on, or for a press to be answered.
constexpr double kPatience = 10.0;
// Game time the player looks at a screen before pressing its button.
constexpr double kReadingTime = 1.0;
// The revive offer's skip control grows in after two seconds.
constexpr double kSkipAfter = 3.0;

}  // namespace

// `policy_` has to be declared before `race_` in the class, because `race_` is built from what it
// points to.
ScriptedHuman::ScriptedHuman(engine::World& world, engine::ContentLibrary& library, SessionNarrator& narrator,
                             std::string nickname, const autoplay::PolicySpec& policy, uint64_t seed)
    : world_(world),
      narrator_(narrator),
      nickname_(std::move(nickname)),
      policy_(autoplay::MakePolicy(policy, seed)),
      ui_(world),
      race_(world, library, *policy_) {}

bool ScriptedHuman::Step() {
  // The release waits for the step after the press, so the two fall in different frames, and
  // nothing else is done in that step.
  if (releaseAt_) {
    world_.Input().QueuePointerRelease(*releaseAt_);
    releaseAt_.reset();
    return true;
  }
  const std::string screen = CurrentScreen();
  // A new screen restarts both the reading time and the patience, and allows one new press.
  if (screen != screen_) {
    screen_ = screen;
    shownAt_ = world_.Time().GameTime();
    pressed_ = false;
  }
  if (screen == "Main") return OnMain();
  if (screen == "Result") return PressOnce("Result/NextButton", kReadingTime);
  if (screen == "Revive") return PressOnce("Revive/SkipButton", kSkipAfter);
  if (screen == "Round") {
    Race();
    return true;
  }
  return TimeLeft("the game shows no screen the player can act on");
}

std::string ScriptedHuman::CurrentScreen() const {
  UIC::UICore* core = narrator_.Screens();
  UIC::UIScreen* top = core ? core->CurrentScreen() : nullptr;
  return top ? top->Object().Name() : "";
}

bool ScriptedHuman::OnMain() {
  if (nickname_.empty() || typed_) return PressOnce("Main/StartButton", kReadingTime);
  auto* field = Find("Main/Nickname").GetComponent<engine::InputField>();
  if (!field) throw std::runtime_error("the main screen's Nickname is no input field");
  if (world_.Time().GameTime() - shownAt_ < kReadingTime) return true;
  // The press takes several steps to show its effect. Until the field has the focus, `pressed_`
  // prevents a second press and the patience runs from when the screen appeared.
  if (!field->IsFocused()) {
    if (pressed_) return TimeLeft("a press on the nickname field did not start an edit");
    Press("Main/Nickname");
    pressed_ = true;
    return true;
  }
  // The old name out, the new one in, then Enter.
  for (size_t i = 0; i < field->Text().size(); ++i) world_.Input().QueueBackspace();
  world_.Input().QueueText(nickname_);
  world_.Input().QueueSubmit();
  SessionNarrator::Say(world_, "the player types the nickname \"" + nickname_ + "\" and presses Enter");
  // From now on OnMain goes to the start button. `pressed_` was set by the press on the field and
  // must be cleared, or the start button would never be pressed.
  typed_ = true;
  pressed_ = false;
  shownAt_ = world_.Time().GameTime();
  return true;
}

// Waits `after` seconds, presses once, then waits for the screen to change. The press restarts the
// clock: a result screen shown at 20 s is pressed at 21 s and given up at 31 s.
bool ScriptedHuman::PressOnce(std::string_view path, double after) {
  if (pressed_ || world_.Time().GameTime() - shownAt_ < after) return TimeLeft("a pressed button did nothing");
  Press(path);
  pressed_ = true;
  shownAt_ = world_.Time().GameTime();
  return true;
}

void ScriptedHuman::Press(std::string_view path) {
  // The control's position is taken as a point on the canvas and converted to the screen, where
  // the pointer lives.
  const engine::Vec3 centre = Find(path).GetTransform().Position();
  const engine::Canvas* canvas = narrator_.Screens()->Object().GetComponent<engine::Canvas>();
  if (!canvas) throw std::runtime_error("the screen core is on no canvas");
  const engine::Vec2 at = canvas->CanvasToScreen({centre.x, centre.y});
  world_.Input().QueuePointerPress(at);
  releaseAt_ = at;
  char text[120];
  std::snprintf(text, sizeof text, "the player presses %s at (%.0f, %.0f)", std::string(path).c_str(), at.x, at.y);
  SessionNarrator::Say(world_, text);
}

// Walks down one name at a time from the screen core's object. For "Main/StartButton" the parts
// are 0 to 4 and 5 to 16; start then becomes 17, past the size of 16, and the walk ends. Among
// children of the same name the last one wins.
engine::SceneObject& ScriptedHuman::Find(std::string_view path) const {
  UIC::UICore* core = narrator_.Screens();
  engine::SceneObject* at = core ? &core->Object() : nullptr;
  for (size_t start = 0; at && start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    engine::SceneObject* next = nullptr;
    for (engine::Transform* child : at->GetTransform().Children())
      if (child->Object().Name() == path.substr(start, end - start)) next = &child->Object();
    at = next;
    start = end + 1;
  }
  if (!at) throw std::runtime_error("the screens have no " + std::string(path));
  return *at;
}

void ScriptedHuman::Race() {
  // Once the player's finish has been told, the race player gets no more steps.
  if (!narrator_.PlayerPastFinish()) race_.Step(ui_);
}

bool ScriptedHuman::TimeLeft(const char* failure) {
  if (world_.Time().GameTime() - shownAt_ < kPatience) return true;
  std::printf("play: %s\n", failure);
  return false;
}
