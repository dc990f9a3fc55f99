// The browser's analytics sink: each app event is told on one console line and the newest
// kKept of them are kept in memory (the page has no file to keep them in).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "sdk/social/app_event_sink.h"

namespace platform {

class BoundedEventLog final : public sdk::AppEventSink {
 public:
  static constexpr size_t kKept = 500;
  using Print = std::function<void(const std::string& line)>;

  explicit BoundedEventLog(Print print) : print_(std::move(print)) {}

  void Write(const sdk::AppEvent& event) override;
  // "event Name 2.5 {key: value, ...}".
  static std::string Line(const sdk::AppEvent& event);

  const std::deque<sdk::AppEvent>& Events() const { return events_; }
  // Events that went past kKept.
  long Dropped() const { return dropped_; }

 private:
  Print print_;
  std::deque<sdk::AppEvent> events_;
  long dropped_ = 0;
};

}  // namespace platform
