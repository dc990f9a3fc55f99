/*
 * Starts the application's services and passes application events on to them. Creation publishes
 * the container in a per-world slot, fills the exact-type cache and then runs each Init; later
 * look-ups go from that slot to the cache, not to the list. A service added through Inject alone
 * can be found, but gets no Init or events from here.
 */
#include "game/core/services/services_container.h"

#include <stdexcept>
#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/scenes/scene_manager.h"
#include "game/core/core_components/type_text.h"

namespace GameCore::Services {

void ServicesContainer::Register(engine::TypeRegistry& types) {
  types.Add<ServicesContainer>("ServicesContainer", "GameCore.Services")
      .Field("_services", &ServicesContainer::_services,
             "the application's services, registered and initialised in this order");
}

ServicesContainer* ServicesContainer::Instance(engine::World& world) {
  return world.PerWorld<InstanceSlot>().container.Lock();
}

void ServicesContainer::OnCreated() {
  World().PerWorld<InstanceSlot>().container = *this;
  World().Scenes().SurviveLoads(Object());
  // Two passes, so that the first Init already finds every listed service in the cache: service 1
  // can look up service 3. A duplicate type throws in this pass, before any Init has run.
  for (const engine::Handle<AService>& service : _services) Inject(service.Get());
  for (const engine::Handle<AService>& service : _services) service.Get().Init();
}

void ServicesContainer::OnApplicationPaused(bool paused) {
  for (const engine::Handle<AService>& service : _services) service.Get().OnApplicationPause(paused);
}

void ServicesContainer::OnApplicationFocused(bool focused) {
  for (const engine::Handle<AService>& service : _services) service.Get().OnApplicationFocus(focused);
}

void ServicesContainer::OnApplicationQuitting() {
  for (const engine::Handle<AService>& service : _services) service.Get().OnApplicationQuit();
}

void ServicesContainer::Inject(AService& service) {
  if (!_servicesCache.Insert(service))
    throw std::logic_error(engine::ComponentFault(*this, "a second service of type " +
                                                           CoreComponents::TypeText(World().Types(), typeid(service)) +
                                                           " (" + service.Path() + ") cannot be registered"));
}

AService* ServicesContainer::FindService(engine::World& world, std::type_index type) {
  ServicesContainer* container = Instance(world);
  // A world without a container is an error, whereas an unregistered type just yields nullptr.
  if (!container) throw engine::MissingReferenceError("no services container has been created");
  return container->_servicesCache.Find(type);
}

}  // namespace GameCore::Services
