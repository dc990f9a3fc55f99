#include "sdk/common/service_pump.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/scenes/scene_manager.h"

namespace sdk {

void ServicePump::Update() {
  if (tick_) tick_();
}

ServicePumpHandle::ServicePumpHandle(engine::World& world, std::string objectName, std::function<void()> tick) {
  engine::SceneObject& object = world.CreateObject(std::move(objectName));
  world.Scenes().SurviveLoads(object);
  pump_ = object.AddComponent<ServicePump>(std::move(tick));
}

ServicePumpHandle::~ServicePumpHandle() {
  // The world may already be gone (then so is the pump); otherwise the object goes at the end
  // of the frame and must not call into the dead service until then.
  if (ServicePump* pump = pump_.Lock()) {
    pump->Stop();
    pump->World().Destroy(pump->Object());
  }
}

}  // namespace sdk
