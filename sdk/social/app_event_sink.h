// Where the social SDK's logged app events end up.
#pragma once

#include "sdk/social/app_event.h"

namespace sdk {

class AppEventSink {
 public:
  virtual ~AppEventSink() = default;
  virtual void Write(const AppEvent& event) = 0;
};

}  // namespace sdk
