// Input of the current frame: the screen size, the primary pointer (first touch or left mouse
// button) and typed text. Front ends queue events in window pixels (origin top left, y down)
// and report the screen size whenever it changes; the world makes them this frame's state at
// its start. A pointer press or release taken by the UI is marked consumed for the frame, and
// the game's tap listeners leave a consumed pointer alone.
#pragma once

#include <string>

#include "engine/math/math.h"

namespace engine {

class InputState {
 public:
  bool PointerDown() const { return down_; }      // pressed this frame
  bool PointerUp() const { return up_; }          // released this frame
  bool PointerHeld() const { return held_; }
  // The UI took this frame's press or release (or both).
  bool PointerConsumed() const { return consumed_; }
  void ConsumePointer() { consumed_ = true; }
  // Window size in pixels; zero until the front end reports one.
  const Vec2& ScreenSize() const { return screenSize_; }
  const Vec2& PointerPosition() const { return position_; }  // pixels, origin top left
  const std::string& TextTyped() const { return text_; }     // UTF-8 typed this frame
  int BackspacesTyped() const { return backspaces_; }
  bool SubmitTyped() const { return submit_; }

  // Queued by the front end between frames.
  void QueuePointerPress(const Vec2& at) { queuedPosition_ = at; queuedDown_ = true; queuedHeld_ = true; }
  void QueuePointerRelease(const Vec2& at) { queuedPosition_ = at; queuedUp_ = true; queuedHeld_ = false; }
  void QueuePointerMove(const Vec2& at) { queuedPosition_ = at; }
  void QueueText(std::string_view utf8) { queuedText_ += utf8; }
  void QueueBackspace() { ++queuedBackspaces_; }
  void QueueSubmit() { queuedSubmit_ = true; }
  void QueueScreenSize(const Vec2& pixels) { queuedScreenSize_ = pixels; }

  // Called by the world at the start of a frame.
  void BeginFrame() {
    down_ = queuedDown_;
    up_ = queuedUp_;
    held_ = queuedHeld_;
    position_ = queuedPosition_;
    text_.swap(queuedText_);
    queuedText_.clear();
    backspaces_ = queuedBackspaces_;
    submit_ = queuedSubmit_;
    screenSize_ = queuedScreenSize_;
    consumed_ = false;
    queuedDown_ = queuedUp_ = queuedSubmit_ = false;
    queuedBackspaces_ = 0;
  }

 private:
  bool down_ = false, up_ = false, held_ = false, submit_ = false, consumed_ = false;
  int backspaces_ = 0;
  Vec2 position_{0.0f};
  Vec2 screenSize_{0.0f};
  std::string text_;
  bool queuedDown_ = false, queuedUp_ = false, queuedHeld_ = false, queuedSubmit_ = false;
  int queuedBackspaces_ = 0;
  Vec2 queuedPosition_{0.0f};
  Vec2 queuedScreenSize_{0.0f};
  std::string queuedText_;
};

}  // namespace engine
