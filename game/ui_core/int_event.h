// The core's designer-bound event with one 32-bit signed integer: the engine's one-argument
// event, so content binds its listeners like any other event.
#pragma once

#include "engine/content/event.h"

namespace UIC {

using IntEvent = engine::Event<int>;

}  // namespace UIC
