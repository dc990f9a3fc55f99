// A callback list an outside SDK raises on the main thread: the engine's callback list
// (engine/core/callback_list.h), under the names the SDK layer uses.
#pragma once

#include "engine/core/callback_list.h"

namespace sdk {

using SubscriptionId = engine::CallbackId;

template <class... Args>
using SdkEvent = engine::CallbackList<Args...>;

}  // namespace sdk
