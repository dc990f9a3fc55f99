#include "engine/core/callback_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(CallbackList, RunsHandlersInSubscriptionOrderWithTheArgument) {
  CallbackList<int> event;
  std::vector<std::string> calls;
  event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.Raise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
  EXPECT_EQ(event.SubscriberCount(), 2);
}

TEST(CallbackList, UnsubscribedHandlerIsNotCalledAndUnknownIdsAreIgnored) {
  CallbackList<> event;
  int a = 0, b = 0;
  const CallbackId first = event.Subscribe([&] { ++a; });
  event.Subscribe([&] { ++b; });
  event.Unsubscribe(first);
  event.Unsubscribe(first);
  event.Unsubscribe(999);
  event.Raise();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(event.SubscriberCount(), 1);
}

// A listener that lets go of the callbacks while one is being raised (an ad manager disabled
// by a handler, say) must not be called afterwards, nor break the raise.
TEST(CallbackList, HandlersMayUnsubscribeThemselvesAndOthersDuringARaise) {
  CallbackList<> event;
  std::vector<std::string> calls;
  CallbackId self = 0, later = 0;
  self = event.Subscribe([&] {
    calls.push_back("self");
    event.Unsubscribe(self);
    event.Unsubscribe(later);
  });
  later = event.Subscribe([&] { calls.push_back("later"); });
  event.Subscribe([&] { calls.push_back("last"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"last"}));
  EXPECT_EQ(event.SubscriberCount(), 1);
}

TEST(CallbackList, HandlerSubscribedDuringARaiseWaitsForTheNextOne) {
  CallbackList<> event;
  int added = 0;
  // Enough subscriptions from inside the handler to make any vector grow under it.
  event.Subscribe([&] {
    for (int i = 0; i < 64; ++i) event.Subscribe([&] { ++added; });
  });
  event.Raise();
  EXPECT_EQ(added, 0);
  event.Raise();
  EXPECT_EQ(added, 64);
}

TEST(CallbackList, AThrowingCallbackEndsTheRaiseAndLeavesTheListUsable) {
  CallbackList<> list;
  int after = 0;
  CallbackId thrower = 0;
  thrower = list.Subscribe([&] {
    list.Unsubscribe(thrower);
    throw std::runtime_error("boom");
  });
  list.Subscribe([&] { ++after; });
  EXPECT_THROW(list.Raise(), std::runtime_error);
  EXPECT_EQ(after, 0);
  // The thrower went during the failed raise; the next raise reaches the rest.
  list.Raise();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(list.SubscriberCount(), 1);
}

}  // namespace
}  // namespace engine
