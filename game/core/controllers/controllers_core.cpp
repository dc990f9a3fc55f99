#include "game/core/controllers/controllers_core.h"

#include <stdexcept>
#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/core/core_components/type_text.h"

namespace GameCore::Controllers {

void ControllersCore::Register(engine::TypeRegistry& types) {
  types.Add<ControllersCore>("ControllersCore", "GameCore.Controllers")
      .Field("_controllers", &ControllersCore::_controllers,
             "the scene's controllers; visited from the last to the first");
}

ControllersCore* ControllersCore::Instance(engine::World& world) { return world.PerWorld<InstanceSlot>().core.Lock(); }

void ControllersCore::OnCreated() {
  World().PerWorld<InstanceSlot>().core = *this;
  Init();
}

void ControllersCore::Start() { StartSession(); }

template <class F>
void ControllersCore::ForEachController(F action) {
  for (size_t i = _controllers.size(); i-- > 0;) {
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
  const std::type_index type(typeid(controller));
  if (_controllersCache.count(type))
    throw std::logic_error("ControllersCore on " + Object().Name() + ": a second controller of type " +
                           CoreComponents::TypeText(World().Types(), typeid(controller)) + " cannot be registered");
  _controllersCache.emplace(type, controller);
}

AController* ControllersCore::FindController(std::type_index type) {
  if (auto it = _controllersCache.find(type); it != _controllersCache.end()) return it->second.Lock();
  for (const engine::Handle<AController>& entry : _controllers) {
    AController* controller = entry.Lock();
    if (controller && std::type_index(typeid(*controller)) == type) {
      _controllersCache.emplace(type, *controller);
      return controller;
    }
  }
  return nullptr;
}

}  // namespace GameCore::Controllers
