// How a stand-in service sees engine frames without its owner ticking it: the service makes a
// scene object that survives scene loads and carries this component, whose Update calls the
// service once per frame. The service stops the pump before it goes away.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace sdk {

class ServicePump final : public engine::Component {
 public:
  explicit ServicePump(std::function<void()> tick) : tick_(std::move(tick)) {}
  void Update() override;
  void Stop() { tick_ = nullptr; }

 private:
  std::function<void()> tick_;
};

// Owns the pump object of one service: made in the service's constructor, destroyed with it.
class ServicePumpHandle {
 public:
  ServicePumpHandle(engine::World& world, std::string objectName, std::function<void()> tick);
  ~ServicePumpHandle();
  ServicePumpHandle(const ServicePumpHandle&) = delete;
  ServicePumpHandle& operator=(const ServicePumpHandle&) = delete;

 private:
  engine::Handle<ServicePump> pump_;
};

}  // namespace sdk
