// Base of the application-wide services: data assets that the services container registers
// and initialises once per run.
#pragma once

#include "engine/content/asset.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::Services {

class AService : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  virtual void Init() = 0;
  virtual void OnApplicationQuit() {}
  // The application was paused or resumed, lost or regained focus; passed on by the container.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
};

}  // namespace GameCore::Services
