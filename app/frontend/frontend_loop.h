// The frame loop every windowed front end shares (desktop, browser): the window's events become
// the engine's input, and the game updates on the headless runtime's fixed step however fast the
// display runs, so a session plays the same on a slow and a fast machine. Free of any window
// or GL library: the front end calls in with what its window reported, then draws.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class InputField;
class World;
}
namespace sdk {
class SimulatedAdMediation;
}

namespace frontend {

enum class Key { Space, Enter, Backspace };

class FrontendLoop {
 public:
  // The headless runtime's step.
  static constexpr float kStep = 1.0f / 60.0f;
  // A quarter second of updates: a display down to 4 frames a second still plays at full
  // speed, and after a longer stall (a debugger, a dragged window) the game slows down instead
  // of racing through the backlog.
  static constexpr int kMaxUpdatesPerFrame = 15;

  explicit FrontendLoop(engine::World& world, float step = kStep);
  FrontendLoop(const FrontendLoop&) = delete;
  FrontendLoop& operator=(const FrontendLoop&) = delete;

  // The simulated ads drawn over the game (nullptr: none). While the full-screen ad shows, the
  // pointer is the ad's: a tap on its close control closes it, other taps and keys do nothing.
  // A tap on the visible banner clicks it. The game sees neither.
  void SetAds(sdk::SimulatedAdMediation* ads) { ads_ = ads; }

  // --- what the window reported, in window pixels (origin top left, y down) ---
  // The drawable size; once at start and on every change. A zero size (minimised) is ignored.
  void Resize(int width, int height);
  // The primary pointer: the left mouse button, or the first touch while one is down.
  void PointerPress(float x, float y);
  void PointerRelease(float x, float y);
  void PointerMove(float x, float y);
  // Touches: the first one down is the primary pointer until it ends; the others are ignored,
  // and so is the mouse meanwhile (browsers emulate a click after a touch).
  void TouchStart(int64_t id, float x, float y);
  void TouchMove(int64_t id, float x, float y);
  void TouchEnd(int64_t id, float x, float y);
  // A typed character: text for the focused input field.
  void Character(char32_t codepoint);
  // Space and Enter tap (Enter submits the focused input field instead); Backspace edits it.
  void KeyPress(Key key);
  void FocusChanged(bool focused);
  // A minimised (hidden) window is a paused application: it does not update until restored.
  void Minimised(bool minimised);
  // The window closes: the application goes to the background (reminders are scheduled, the
  // player's data saved) and quits. Updates stop; Quitting() turns true.
  void Close();

  // Runs the updates due after `realSeconds` more of real time: as many fixed steps as have
  // come due (at most kMaxUpdatesPerFrame). Input queued before it goes into the first of them.
  int Advance(double realSeconds);
  // Exactly one update, whatever the clock says (scripted runs, screenshots).
  void Step();

  // The input field a tap at (x, y) would start editing as the game stands now, or nullptr (no
  // field there, or an ad takes the tap). Phone browsers open their keyboard only for a text box
  // focused inside the player's own touch handler, before the game's next update sees the tap.
  const engine::InputField* FieldAt(float x, float y) const;

  bool Quitting() const { return quitting_; }
  bool Paused() const { return minimised_; }
  // Seconds a display frame should last to honour the game's target frame rate; 0 when the
  // game sets none (the display's own rate, with vertical sync).
  double FrameInterval() const;
  float StepSeconds() const { return step_; }

 private:
  bool PointerOwnedByTouch() const { return primaryTouch_.has_value(); }
  void Press(float x, float y);
  void Release(float x, float y);
  // Whether a press at (x, y) lands on an ad.
  bool AdTakes(float x, float y) const;
  void Tap();

  engine::World& world_;
  float step_;
  double pending_ = 0.0;  // real time not yet spent on updates
  int width_ = 0;
  int height_ = 0;
  std::optional<int64_t> primaryTouch_;
  sdk::SimulatedAdMediation* ads_ = nullptr;
  bool pressOnAd_ = false;  // the primary pointer went down on an ad: its release is the ad's
  bool minimised_ = false;
  bool quitting_ = false;
};

}  // namespace frontend
