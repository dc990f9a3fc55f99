/*
 * Counts by scanning the whole recorded list, matching the name exactly.
 */
#include "sdk/social/memory_event_sink.h"

#include <algorithm>

namespace sdk {

int MemoryEventSink::Count(std::string_view name) const {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const AppEvent& e) { return e.name == name; }));
}

}  // namespace sdk
