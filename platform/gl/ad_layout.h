// Where the simulated ads sit on a screen of `width` x `height` pixels, shared by the drawing
// and by the front ends' hit tests (a tap in the close control closes the ad, a tap on the
// banner clicks it). Rectangles are in pixels, origin at the top left.
#pragma once

#include <glm/vec2.hpp>

namespace sdk {
struct BannerState;
}

namespace platform {

struct PixelRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
  }
  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
};

namespace ad_layout {

// Screen pixels per density-independent pixel: the screen's shorter side spans 360 of them, as
// a phone's does.
float DensityScale(int width, int height);
// The full-screen ad's card (its picture and headline) and its close control, top right.
PixelRect OverlayCard(int width, int height);
PixelRect CloseControl(int width, int height);
// The banner's strip, centred at the bottom or the top; empty unless the banner is visible.
PixelRect Banner(const sdk::BannerState& banner, int width, int height);

}  // namespace ad_layout

}  // namespace platform
