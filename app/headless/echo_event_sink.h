// The headless front end's analytics sink: every app event goes on to the JSON-lines file and is
// also told on standard output, so a run shows what the game reported.
#pragma once

#include <memory>

#include "sdk/social/app_event_sink.h"

namespace engine {
class World;
}

class EchoEventSink final : public sdk::AppEventSink {
 public:
  EchoEventSink(const engine::World& world, std::shared_ptr<sdk::AppEventSink> next);
  void Write(const sdk::AppEvent& event) override;
  int Written() const { return written_; }

 private:
  const engine::World& world_;
  std::shared_ptr<sdk::AppEventSink> next_;
  int written_ = 0;
};
