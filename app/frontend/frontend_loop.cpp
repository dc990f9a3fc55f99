/*
 * Pointer, text and key events are queued on the world's input for a later tick, while focus,
 * pause and quit go to the world at once. Mouse and touch meet in Press and Release, where the
 * press decides whether an ad or the game gets the gesture. Advance turns real time into fixed
 * ticks, carrying the remainder in pending_. Once quitting_ is set it stays set, and no more ticks
 * run.
 */
#include "app/frontend/frontend_loop.h"

#include <string>

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"
#include "platform/gl/ad_layout.h"
#include "sdk/ads/simulated_ad_mediation.h"

namespace frontend {

namespace {

// A display frame a little short of the step still gets its update, so vsync's jitter around
// the step does not alternate frames of none and two.
constexpr double kSlack = 0.1;
// Where a keyboard tap lands: off the screen, so no control takes it and it reaches the game's
// tap listeners as a tap on empty ground.
constexpr engine::Vec2 kKeyboardTapAt{-1.0f, -1.0f};

}  // namespace

FrontendLoop::FrontendLoop(engine::World& world, float step) : world_(world), step_(step) {}

// The stored size also places the banner and the close control for the ad hit tests, so it has to
// be set before the first press.
void FrontendLoop::Resize(int width, int height) {
  if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
  width_ = width;
  height_ = height;
  world_.Input().QueueScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

void FrontendLoop::PointerPress(float x, float y) {
  if (!PointerOwnedByTouch()) Press(x, y);
}

void FrontendLoop::PointerRelease(float x, float y) {
  if (!PointerOwnedByTouch()) Release(x, y);
}

void FrontendLoop::PointerMove(float x, float y) {
  if (!PointerOwnedByTouch()) world_.Input().QueuePointerMove({x, y});
}

void FrontendLoop::TouchStart(int64_t id, float x, float y) {
  if (primaryTouch_) return;
  primaryTouch_ = id;
  Press(x, y);
}

void FrontendLoop::TouchMove(int64_t id, float x, float y) {
  // An empty primaryTouch_ equals no id, so moves of an ignored finger are dropped.
  if (primaryTouch_ == id) world_.Input().QueuePointerMove({x, y});
}

void FrontendLoop::TouchEnd(int64_t id, float x, float y) {
  if (primaryTouch_ != id) return;
  primaryTouch_.reset();
  Release(x, y);
}

void FrontendLoop::Press(float x, float y) {
  // Decided once and kept until the release: a drag from the game onto the banner still ends in
  // the game, and one that began on an ad never sends the game a release without its press.
  pressOnAd_ = AdTakes(x, y);
  if (!pressOnAd_) world_.Input().QueuePointerPress({x, y});
}

void FrontendLoop::Release(float x, float y) {
  if (!pressOnAd_) {
    world_.Input().QueuePointerRelease({x, y});
    return;
  }
  pressOnAd_ = false;
  if (!ads_) return;
  const glm::vec2 at{x, y};
  // The ads are asked again here, so a release that has slid off the close control or the banner
  // does nothing.
  if (ads_->Overlay()) {
    if (platform::ad_layout::CloseControl(width_, height_).Contains(at)) ads_->PressClose();
  } else if (platform::ad_layout::Banner(ads_->Banner(), width_, height_).Contains(at)) {
    ads_->ClickBanner();
  }
}

bool FrontendLoop::AdTakes(float x, float y) const {
  if (!ads_) return false;
  return ads_->Overlay() || platform::ad_layout::Banner(ads_->Banner(), width_, height_).Contains({x, y});
}

void FrontendLoop::Character(char32_t codepoint) {
  std::string text;
  engine::utf8::Append(text, codepoint);
  world_.Input().QueueText(text);
}

void FrontendLoop::KeyPress(Key key) {
  const bool editing = engine::UISystem::Of(world_).FocusedField() != nullptr;
  switch (key) {
    case Key::Backspace:
      if (editing) world_.Input().QueueBackspace();
      return;
    case Key::Enter:
      if (editing) world_.Input().QueueSubmit();
      else Tap();
      return;
    case Key::Space:
      // While a field is being edited the space is a typed character, which comes by itself.
      if (!editing) Tap();
      return;
  }
}

// Queues a whole tap without going through Press, leaving pressOnAd_ to the real pointer. Skipped
// while a finger is down, since the two gestures would mix.
void FrontendLoop::Tap() {
  if (PointerOwnedByTouch() || (ads_ && ads_->Overlay())) return;
  world_.Input().QueuePointerPress(kKeyboardTapAt);
  world_.Input().QueuePointerRelease(kKeyboardTapAt);
}

const engine::InputField* FrontendLoop::FieldAt(float x, float y) const {
  if (quitting_ || minimised_ || AdTakes(x, y)) return nullptr;
  engine::Graphic* hit = engine::UISystem::Of(world_).Raycast({x, y});
  const auto* field = hit ? dynamic_cast<const engine::InputField*>(engine::UISystem::HandlerOf(*hit)) : nullptr;
  return field && field->Interactable() ? field : nullptr;
}

void FrontendLoop::FocusChanged(bool focused) {
  if (!quitting_) world_.SendApplicationFocus(focused);
}

void FrontendLoop::Minimised(bool minimised) {
  if (quitting_ || minimised == minimised_) return;
  minimised_ = minimised;
  pending_ = 0.0;  // no catching up on the time spent away
  world_.SendApplicationPause(minimised);
}

void FrontendLoop::Close() {
  if (quitting_) return;
  quitting_ = true;
  // A minimised application has already been told of its pause, so it is not told twice.
  if (!minimised_) world_.SendApplicationPause(true);
  world_.SendApplicationQuit();
}

int FrontendLoop::Advance(double realSeconds) {
  if (quitting_ || minimised_) return 0;
  if (realSeconds > 0.0) pending_ += realSeconds;
  int updates = 0;
  // The slack lets a step run when 90% of it is due. With a step of 16.7 ms, a frame of 15.5 ms
  // passes the 15 ms mark, ticks once and leaves pending_ near -1.2 ms, which later frames pay
  // back.
  while (pending_ >= step_ * (1.0 - kSlack) && updates < kMaxUpdatesPerFrame) {
    world_.Tick(step_);
    pending_ -= step_;
    ++updates;
  }
  // At the cap, a backlog of more than one step is dropped: after a one-second stall 60 steps are
  // due, 15 run and the rest are forgotten.
  if (updates == kMaxUpdatesPerFrame && pending_ > step_) pending_ = 0.0;
  return updates;
}

// Leaves pending_ alone, so mixing this with Advance neither spends nor adds real time.
void FrontendLoop::Step() {
  if (!quitting_ && !minimised_) world_.Tick(step_);
}

double FrontendLoop::FrameInterval() const {
  const int target = world_.Time().TargetFrameRate();
  return target > 0 ? 1.0 / target : 0.0;
}

}  // namespace frontend
