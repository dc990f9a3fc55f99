/*
 * Hands the referenced template to the content library to build. Both overloads call Get first, so
 * an unset reference throws before its null library_ is used.
 */
#include "engine/content/template_ref.h"

#include "engine/content/content_library.h"

namespace engine {

SceneObject& TemplateRef::Instantiate(Transform* parent) const {
  const Template& tmpl = Get();
  return library_->Instantiate(tmpl, parent);
}

SceneObject& TemplateRef::Instantiate(Transform* parent, const Vec3& position, const Quat& rotation) const {
  const Template& tmpl = Get();
  return library_->Instantiate(tmpl, parent, position, rotation);
}

}  // namespace engine
