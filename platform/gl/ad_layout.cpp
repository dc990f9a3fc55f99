/*
 * Works out the simulated ads' rectangles from the screen size and, for the banner, its state.
 * Nothing is kept between calls, so drawing and hit tests agree as long as they pass the same
 * size.
 */
#include "platform/gl/ad_layout.h"

#include <algorithm>

#include "sdk/ads/simulated_ad_mediation.h"

namespace platform::ad_layout {

float DensityScale(int width, int height) {
  return static_cast<float>(std::max(1, std::min(width, height))) / 360.0f;
}

PixelRect OverlayCard(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float side = std::min(w * 0.84f, h * 0.6f);
  return {{(w - side) * 0.5f, (h - side) * 0.5f}, {(w + side) * 0.5f, (h + side) * 0.5f}};
}

PixelRect CloseControl(int width, int height) {
  // Big enough for a thumb, clear of the notch band at the top.
  const float size = 44.0f * DensityScale(width, height);
  // On 1080 x 1920 the scale is 3, so the margin is max(36, 115.2) and the control spans (912,
  // 115.2) to (1044, 247.2).
  const float margin = std::max(12.0f * DensityScale(width, height), static_cast<float>(height) * 0.06f);
  const float right = static_cast<float>(width) - 12.0f * DensityScale(width, height);
  return {{right - size, margin}, {right, margin + size}};
}

PixelRect Banner(const sdk::BannerState& banner, int width, int height) {
  if (!banner.visible) return {};
  const float scale = DensityScale(width, height);
  // A 320 x 50 banner at scale 3 is 960 x 150, capped at the screen's width.
  const float w = std::min(static_cast<float>(width), static_cast<float>(banner.size.width) * scale);
  const float h = static_cast<float>(banner.size.height) * scale;
  const float left = (static_cast<float>(width) - w) * 0.5f;
  if (banner.position == sdk::BannerPosition::Top) return {{left, 0.0f}, {left + w, h}};
  return {{left, static_cast<float>(height) - h}, {left + w, static_cast<float>(height)}};
}

}  // namespace platform::ad_layout
