// The page the game runs in: a WebGL 2 context on its canvas, sized to the canvas's place on the
// page times the device pixel ratio (sharp on high-density screens), and the page's events
// gathered between frames: the left mouse button and every touch (the front-end loop makes the
// first touch the primary pointer). Touch events are cancelled, so the browser emulates no mouse
// click after them and one tap is one press. While the game wants text (an input field is
// being edited) a hidden text box of the page has the focus, so a phone shows its keyboard and
// every way of typing (keys, accents, input methods, pasting) arrives as text; Backspace and
// Enter come as their own events. A phone opens its keyboard only for a box focused inside the
// player's own touch handler, so a tap that will start an edit focuses the box there and then.
// Space and Enter pressed anywhere else on the page come as keys (they tap). Every tap and key
// also resumes the sound while the browser holds it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct PageEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, TouchStart, TouchMove, TouchEnd, Text, Backspace, Enter, Space,
                    Focus };
  Kind kind = Kind::PointerMove;
  float x = 0.0f;  // pointer position in canvas pixels, origin at the top left
  float y = 0.0f;
  int64_t touch = 0;  // Touch*: the touch's identifier
  std::string text;  // Text: UTF-8
  bool on = false;   // Focus: gained
};

class BrowserPage {
 public:
  // Nullptr with a reason when the canvas offers no WebGL 2. One page at a time.
  static std::unique_ptr<BrowserPage> Open(const char* canvasSelector, std::string& reason);
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;
  ~BrowserPage();

  // Matches the canvas's pixels to its size on the page; true when they changed.
  bool FitCanvas();
  int Width() const { return width_; }
  int Height() const { return height_; }
  // What happened since the last call (the vector is reused).
  const std::vector<PageEvent>& TakeEvents();
  // Whether the game takes text now; the page's text box follows.
  void WantText(bool on);
  // Which input field a tap at (x, y) would start editing, as the game stands (nullptr: none).
  // Asked inside the pointer handlers: a tap pressed and released on the same field focuses
  // the text box before the game's next update takes the tap.
  void OnFieldQuery(std::function<const void*(float x, float y)> fieldAt);
  // Runs `hidden` as the page is hidden (true) and shown again (false), at once: a hidden page
  // gets no frames, and a phone may end it without another word.
  void OnHidden(std::function<void(bool hidden)> hidden);
  // Runs `quit` when the page is being left, at once: no frame comes after it.
  void OnUnload(std::function<void()> quit);
  // navigator.language, e.g. "de-DE"; empty when the browser tells none.
  static std::string LanguageTag();
  // Tells the page the first frame is on screen (it takes the loading bar away).
  static void ReportFirstFrame();
  // Shows why the game cannot run in place of the canvas.
  static void ReportFailure(const std::string& text);

  // Called by the page's event handlers.
  void Push(PageEvent event) { events_.push_back(std::move(event)); }
  float PixelRatio() const { return ratio_; }
  void Unload() {
    if (quit_) std::exchange(quit_, nullptr)();
  }
  void Hide(bool hidden) {
    if (hidden_) hidden_(hidden);
  }
  // The pointer handlers' part in starting an edit: a press and the release (or cancel) of the
  // mouse (touch false) or of a touch with that identifier, in canvas pixels.
  void Pressed(bool touch, int64_t id, float x, float y);
  void Released(bool touch, int64_t id, float x, float y, bool cancelled);

 private:
  BrowserPage(std::string selector, intptr_t context);

  std::string selector_;
  intptr_t context_;
  int width_ = 0;
  int height_ = 0;
  float ratio_ = 1.0f;
  bool wantText_ = false;
  std::vector<PageEvent> events_;
  std::vector<PageEvent> taken_;
  std::function<const void*(float, float)> fieldAt_;
  struct Press {
    bool touch;
    int64_t id;
    const void* field;  // the field under it, or nullptr
  };
  std::optional<Press> press_;  // the first pointer down, until it is up
  std::function<void(bool)> hidden_;
  std::function<void()> quit_;
};

}  // namespace platform
