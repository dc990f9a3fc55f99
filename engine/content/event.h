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
#include "engine/core/callback_list.h"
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

using EventListenerId = CallbackId;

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

  EventListenerId AddListener(std::function<void(Args...)> listener) { return code_.Subscribe(std::move(listener)); }
  // Safe from inside a listener: the removed one does not run again.
  void RemoveListener(EventListenerId id) { code_.Unsubscribe(id); }
  size_t ListenerCount() const { return DesignerListeners().size() + static_cast<size_t>(code_.SubscriberCount()); }

  void Invoke(Args... args) {
    if constexpr (sizeof...(Args) == 0) InvokeDesigner(MethodArg{});
    else InvokeDesigner(MethodArg{args...});
    code_.Raise(args...);
  }

 private:
  CallbackList<Args...> code_;
};

}  // namespace engine
