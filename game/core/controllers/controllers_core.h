// The controllers of the game scene, created again with every load of it. When created it
// registers every listed controller under its exact type, then initialises them, both passes
// from the last list entry to the first; at start it passes StartSession the same way.
// A missing entry is dropped with an information line on the first pass that meets it.
#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/controllers/a_controller.h"
#include "game/core/exact_type_cache.h"

namespace engine {
class TypeRegistry;
class World;
}  // namespace engine

namespace GameCore::Controllers {

class ControllersCore : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // The core created last in `world`, or nullptr when there is none alive.
  static ControllersCore* Instance(engine::World& world);

  void Init();
  void StartSession();
  void EndSession();
  // Registers `controller` under its exact type; a second one of that type throws
  // std::logic_error.
  void EnCache(AController& controller);

  // The controller of exactly type T: from the cache, else the first of the list, which is
  // then cached. nullptr when there is none; a miss is not remembered.
  template <class T>
  T* Controller() {
    return static_cast<T*>(FindController(typeid(T)));
  }

  std::vector<engine::Handle<AController>>& Controllers() { return _controllers; }

  void OnCreated() override;
  void Start() override;

 private:
  friend class AController;
  struct InstanceSlot {
    engine::Handle<ControllersCore> core;
  };

  AController* FindController(std::type_index type);
  // Visits the controllers from the last entry to the first, dropping missing entries.
  template <class F>
  void ForEachController(F action);

  std::vector<engine::Handle<AController>> _controllers;
  ExactTypeCache<AController> _controllersCache;
};

}  // namespace GameCore::Controllers
