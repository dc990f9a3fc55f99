// Designer-bound events. Designers bind listeners in content: a target (an object, a
// component or a data asset), one of the target type's registered methods, and optionally a
// fixed argument. Code adds listeners of its own. Invoke runs the designer listeners in their
// order, then the code listeners in theirs. A designer listener whose target has been destroyed
// is skipped without a word, as a listener left behind by a removed object is not a fault.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/content/type_registry.h"
#include "engine/core/handle.h"

namespace engine {

struct EventListener {
  Handle<Trackable> target;
  const MethodInfo* method = nullptr;
  // Given to the method when set; otherwise a one-argument method gets the event's argument.
  MethodArg fixedArg;
};

// The listener methods a scene object offers, as objects are not registered types.
const MethodInfo* FindObjectMethod(std::string_view name);

class EventBase {
 public:
  // A deque: listeners keep their address while more are bound.
  const std::deque<EventListener>& DesignerListeners() const { return designer_; }
  std::deque<EventListener>& DesignerListeners() { return designer_; }
  void AddDesignerListener(EventListener listener) { designer_.push_back(std::move(listener)); }

 protected:
  void InvokeDesigner(const MethodArg& eventArg) const;

 private:
  std::deque<EventListener> designer_;
};

using EventListenerId = size_t;

template <class... Args>
class Event : public EventBase {
  static_assert(sizeof...(Args) <= 1, "events take no or one argument");
  static_assert(((std::is_same_v<Args, int> || std::is_same_v<Args, float> || std::is_same_v<Args, bool> ||
                  std::is_same_v<Args, std::string>) && ...),
                "event arguments are int, float, bool or std::string");

 public:
  // What a one-argument listener method must take to receive the event's argument.
  static constexpr MethodArgType ArgType = [] {
    if constexpr (sizeof...(Args) == 0) return MethodArgType::None;
    else return MethodArgTypeOf<Args...>();
  }();

  EventListenerId AddListener(std::function<void(Args...)> listener) {
    code_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  // Safe from inside a listener: the removed one does not run again.
  void RemoveListener(EventListenerId id) {
    for (auto& entry : code_)
      if (entry.id == id) entry.id = 0;
    if (running_ == 0) Compact();
  }
  size_t ListenerCount() const { return DesignerListeners().size() + code_.size(); }

  void Invoke(Args... args) {
    if constexpr (sizeof...(Args) == 0) InvokeDesigner(MethodArg{});
    else InvokeDesigner(MethodArg{args...});
    ++running_;
    // Listeners added while running wait for the next invocation.
    const size_t count = code_.size();
    try {
      for (size_t i = 0; i < count && i < code_.size(); ++i)
        if (code_[i].id != 0) code_[i].fn(args...);
    } catch (...) {
      if (--running_ == 0) Compact();
      throw;
    }
    if (--running_ == 0) Compact();
  }

 private:
  struct CodeListener {
    EventListenerId id;
    std::function<void(Args...)> fn;
  };
  void Compact() { std::erase_if(code_, [](const CodeListener& l) { return l.id == 0; }); }

  std::deque<CodeListener> code_;  // stable addresses: a running listener may add others
  EventListenerId lastId_ = 0;
  int running_ = 0;
};

}  // namespace engine
