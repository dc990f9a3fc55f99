// A list of callbacks raised in subscription order: code listeners of designer events
// (engine/content/event.h) and the outside SDKs' callbacks (sdk/common/sdk_event.h) alike. A
// callback may subscribe or unsubscribe (itself or any other) while the list is being raised:
// one unsubscribed before its turn is not called, one subscribed during a raise waits for the
// next raise. A throwing callback ends the raise; the list stays usable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

using CallbackId = uint64_t;

template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  CallbackId Subscribe(Callback callback) {
    const CallbackId id = nextId_++;
    entries_.push_back({id, std::move(callback), false});
    ++count_;
    return id;
  }

  // Unknown or already removed ids are ignored.
  void Unsubscribe(CallbackId id) {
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
    // Callbacks added during the raise land past `end`. Removed entries keep their callback
    // until the raise is over, as one may be the callback running now.
    const size_t end = entries_.size();
    try {
      for (size_t i = 0; i < end; ++i)
        if (!entries_[i].removed) entries_[i].callback(args...);
    } catch (...) {
      --raising_;
      Compact();
      throw;
    }
    --raising_;
    Compact();
  }

 private:
  struct Entry {
    CallbackId id;
    Callback callback;
    bool removed;
  };

  void Compact() {
    if (raising_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }

  std::deque<Entry> entries_;  // a deque: adding during a raise never moves the running callback
  CallbackId nextId_ = 1;
  int count_ = 0;
  int raising_ = 0;
};

}  // namespace engine
