// Keeps every app event in memory; for tests.
#pragma once

#include <string_view>
#include <vector>

#include "sdk/social/app_event_sink.h"

namespace sdk {

class MemoryEventSink final : public AppEventSink {
 public:
  void Write(const AppEvent& event) override { events.push_back(event); }
  // How many events of that name were logged.
  int Count(std::string_view name) const;

  std::vector<AppEvent> events;
};

}  // namespace sdk
