/*
 * Publishes the scene's core in a per-world slot and sends each phase of a session to the
 * controllers through one shared walk of the list. Creation registers and initialises them; Start
 * opens the session.
 */
#include "game/core/controllers/controllers_core.h"

#include <stdexcept>
#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/core_components/type_text.h"

namespace GameCore::Controllers {

void ControllersCore::Register(engine::TypeRegistry& types) {
  types.Add<ControllersCore>("ControllersCore", "GameCore.Controllers")
      .Field("_controllers", &ControllersCore::_controllers,
             "the scene's controllers; visited from the last to the first");
}

// The slot holds a handle, so a destroyed core reads as nullptr without the slot being cleared.
ControllersCore* ControllersCore::Instance(engine::World& world) { return world.PerWorld<InstanceSlot>().core.Lock(); }

void ControllersCore::OnCreated() {
  // Set before Init, so that controllers can reach the core through Instance while they
  // initialise.
  World().PerWorld<InstanceSlot>().core = *this;
  Init();
}

void ControllersCore::Start() { StartSession(); }

template <class F>
void ControllersCore::ForEachController(F action) {
  // Going backwards makes erasing harmless to the walk: dropping index 2 of four shifts only index
  // 3, already visited, and index 1 comes next.
  for (size_t i = _controllers.size(); i-- > 0;) {
    // If the action at index 4 cuts five entries to two, indexes 3 and 2 are passed over and the
    // walk resumes at 1.
    if (i >= _controllers.size()) continue;  // an action shortened the list
    if (_controllers[i].IsMissing()) {
      _controllers.erase(_controllers.begin() + static_cast<std::ptrdiff_t>(i));
      World().Log().Info("Controller is <color=red>NULL</color>", Object().Name());
      continue;
    }
    action(_controllers[i].Get());
  }
}

void ControllersCore::Init() {
  // Registration is a pass of its own, so a duplicate type throws before any controller is
  // initialised, and an Init can find controllers that are initialised after it.
  ForEachController([this](AController& controller) { EnCache(controller); });
  ForEachController([this](AController& controller) { controller.CoreInit(*this); });
}

void ControllersCore::StartSession() {
  ForEachController([](AController& controller) { controller.StartSession(); });
}

void ControllersCore::EndSession() {
  ForEachController([](AController& controller) { controller.EndSession(); });
}

void ControllersCore::EnCache(AController& controller) {
  if (!_controllersCache.Insert(controller))
    throw std::logic_error(engine::ComponentFault(*this, "a second controller of type " +
                                                           CoreComponents::TypeText(World().Types(), typeid(controller)) +
                                                           " cannot be registered"));
}

AController* ControllersCore::FindController(std::type_index type) { return _controllersCache.FindIn(type, _controllers); }

}  // namespace GameCore::Controllers
