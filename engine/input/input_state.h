// Input of the current frame: the primary pointer (first touch or left mouse button) and
// typed text. Front ends queue events; the world makes them this frame's state at its start.
#pragma once

#include <string>

#include "engine/math/math.h"

namespace engine {

class InputState {
 public:
  bool PointerDown() const { return down_; }      // pressed this frame
  bool PointerUp() const { return up_; }          // released this frame
  bool PointerHeld() const { return held_; }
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
    queuedDown_ = queuedUp_ = queuedSubmit_ = false;
    queuedBackspaces_ = 0;
  }

 private:
  bool down_ = false, up_ = false, held_ = false, submit_ = false;
  int backspaces_ = 0;
  Vec2 position_{0.0f};
  std::string text_;
  bool queuedDown_ = false, queuedUp_ = false, queuedHeld_ = false, queuedSubmit_ = false;
  int queuedBackspaces_ = 0;
  Vec2 queuedPosition_{0.0f};
  std::string queuedText_;
};

}  // namespace engine
