/*
 * Runs the listeners bound in content, passing over any that lack a live target or a method, and
 * supplies the one method a scene object offers by itself.
 */
#include "engine/content/event.h"

#include "engine/core/scene_object.h"

namespace engine {

const MethodInfo* FindObjectMethod(std::string_view name) {
  static const MethodInfo setActive{"SetActive", MethodArgType::Bool, [](Trackable& self, const MethodArg& arg) {
                                      // The cast is unchecked, so `self` must be a scene object;
                                      // std::get throws unless `arg` holds a bool.
                                      static_cast<SceneObject&>(self).SetActive(std::get<bool>(arg));
                                    }};
  return name == setActive.name ? &setActive : nullptr;
}

void EventBase::InvokeDesigner(const MethodArg& eventArg) const {
  static const MethodArg none;
  // Index loop: a listener may bind more listeners; they wait for the next invocation.
  const size_t count = designer_.size();
  // The second bound keeps the loop in range if a listener shortens the list.
  for (size_t i = 0; i < count && i < designer_.size(); ++i) {
    const EventListener& l = designer_[i];
    Trackable* target = l.target.Lock();
    if (!target || !l.method) continue;
    if (l.method->argType == MethodArgType::None) l.method->call(*target, none);
    else if (!std::holds_alternative<std::monostate>(l.fixedArg)) l.method->call(*target, l.fixedArg);
    else l.method->call(*target, eventArg);
  }
}

}  // namespace engine
