// The application's services, created once per run before the game scene. When created it
// becomes the world's instance, marks its object to survive scene loads, registers every
// listed service under its exact type and initialises them, all in list order. Services run
// their routines on this container, since an asset cannot host one, and get the application's
// pause, focus and quit events through it, in list order.
#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/services/a_service.h"
#include "game/core/exact_type_cache.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace GameCore::Services {

class ServicesContainer : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // The container created last in `world`, or nullptr when there is none alive.
  static ServicesContainer* Instance(engine::World& world);

  // The registered service of exactly type T, or nullptr; the list is not searched.
  // Throws engine::MissingReferenceError when `world` has no container.
  template <class T>
  static T* Service(engine::World& world) {
    return static_cast<T*>(FindService(world, typeid(T)));
  }

  // Registers `service` under its exact type; a second one of that type throws
  // std::logic_error.
  void Inject(AService& service);

  std::vector<engine::Handle<AService>>& Services() { return _services; }

  void OnCreated() override;
  void OnApplicationPaused(bool paused) override;
  void OnApplicationFocused(bool focused) override;
  void OnApplicationQuitting() override;

 private:
  struct InstanceSlot {
    engine::Handle<ServicesContainer> container;
  };

  static AService* FindService(engine::World& world, std::type_index type);

  std::vector<engine::Handle<AService>> _services;
  ExactTypeCache<AService> _servicesCache;
};

}  // namespace GameCore::Services
