// Easing curves of the tweens: each maps linear progress in [0, 1] to eased progress, 0 at 0
// and 1 at 1. Out-back overshoots past 1 before settling.
#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };

float Eased(Ease ease, float t);

}  // namespace engine
