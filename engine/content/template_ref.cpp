#include "engine/content/template_ref.h"

#include "engine/content/content_library.h"

namespace engine {

SceneObject& TemplateRef::Instantiate(Transform* parent) const { return library_->Instantiate(Get(), parent); }

SceneObject& TemplateRef::Instantiate(Transform* parent, const Vec3& position, const Quat& rotation) const {
  return library_->Instantiate(Get(), parent, position, rotation);
}

}  // namespace engine
