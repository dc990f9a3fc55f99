// The delayed-call methods of Component, kept by the world's DelayedCalls.
#include "engine/calls/delayed_calls.h"
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {

void Component::Invoke(std::string_view method, float delay) { World().Calls().Invoke(*this, method, delay); }

// The first call comes after `delay`, later ones every `rate` seconds. A rate not above 0 is
// logged and schedules nothing.
void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
  World().Calls().InvokeRepeating(*this, method, delay, rate);
}

// Drops each pending call of that name on this component; with none pending it does nothing.
void Component::CancelInvoke(std::string_view method) { World().Calls().Cancel(*this, method); }

void Component::CancelInvoke() { World().Calls().CancelAllOf(*this); }

bool Component::IsInvoking(std::string_view method) const { return World().Calls().IsInvoking(*this, method); }

}  // namespace engine
