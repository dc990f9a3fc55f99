// Base of the game scene's controllers. The controllers core registers every controller,
// then gives each CoreInit, which binds the core and calls Init; from Init on a controller
// finds the others by exact type.
#pragma once

#include <typeindex>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::Controllers {

class ControllersCore;

class AController : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  virtual void Init() {}
  virtual void CoreInit(ControllersCore& core);
  virtual void EndSession() {}
  virtual void StartSession() {}

  // The core's controller of exactly type T, or nullptr. Throws
  // engine::MissingReferenceError before CoreInit has bound the core.
  template <class T>
  T* Controller() const {
    return static_cast<T*>(CoreController(typeid(T)));
  }

 private:
  AController* CoreController(std::type_index type) const;

  engine::Handle<ControllersCore> _core;
};

}  // namespace GameCore::Controllers
