// A callback list an outside SDK raises on the main thread: handlers run in subscription
// order. A handler may subscribe or unsubscribe (itself or any other) while the list is being
// raised: one unsubscribed before its turn is not called, one subscribed during a raise waits
// for the next raise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace sdk {

using SubscriptionId = uint64_t;

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId Subscribe(Handler handler) {
    const SubscriptionId id = nextId_++;
    entries_.push_back({id, std::move(handler), false});
    ++count_;
    return id;
  }

  // Unknown or already removed ids are ignored.
  void Unsubscribe(SubscriptionId id) {
    for (auto& entry : entries_)
      if (entry.id == id && !entry.removed) {
        entry.removed = true;
        --count_;
        break;
      }
    Compact();
  }

  int SubscriberCount() const { return count_; }

  void Raise(Args... args) {
    ++raising_;
    // Handlers added during the raise land past `end`. Removed entries keep their handler
    // until the raise is over, as one may be the handler running now.
    const size_t end = entries_.size();
    for (size_t i = 0; i < end; ++i)
      if (!entries_[i].removed) entries_[i].handler(args...);
    --raising_;
    Compact();
  }

 private:
  struct Entry {
    SubscriptionId id;
    Handler handler;
    bool removed;
  };

  void Compact() {
    if (raising_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }

  std::deque<Entry> entries_;  // a deque: adding during a raise never moves the running handler
  SubscriptionId nextId_ = 1;
  int count_ = 0;
  int raising_ = 0;
};

}  // namespace sdk
