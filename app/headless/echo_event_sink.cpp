/*
 * Passes each event to the next sink before counting and printing it with the world's game time,
 * so next_ must not be null.
 */
#include "app/headless/echo_event_sink.h"

#include <cstdio>
#include <utility>

#include "engine/core/world.h"
#include "engine/time/time.h"
#include "sdk/social/app_event.h"

EchoEventSink::EchoEventSink(const engine::World& world, std::shared_ptr<sdk::AppEventSink> next)
    : world_(world), next_(std::move(next)) {}

void EchoEventSink::Write(const sdk::AppEvent& event) {
  next_->Write(event);
  ++written_;
  std::printf("[%6.2fs] analytics: %s\n", world_.Time().GameTime(), event.name.c_str());
}
