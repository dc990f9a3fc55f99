// A designer field naming a template by content path; the holder instantiates it at run time.
#pragma once

#include <string>

#include "engine/content/template.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine {

class ContentLibrary;
class SceneObject;
class Transform;

class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(const Template& tmpl, ContentLibrary& library) : template_(&tmpl), library_(&library) {}

  bool IsMissing() const { return template_ == nullptr; }
  // The template; throws MissingReferenceError when none is set.
  const Template& Get() const {
    if (!template_) throw MissingReferenceError("the template reference is not set");
    return *template_;
  }
  // Empty when none is set.
  const std::string& Path() const {
    static const std::string none;
    return template_ ? template_->Path() : none;
  }

  // A fresh copy of the template under `parent` (nullptr: a root of the active scene), awake.
  // Throws MissingReferenceError when none is set.
  SceneObject& Instantiate(Transform* parent = nullptr) const;
  // The same, placed at a world position and rotation.
  SceneObject& Instantiate(Transform* parent, const Vec3& position, const Quat& rotation) const;

  bool operator==(const TemplateRef& other) const { return template_ == other.template_; }

 private:
  const Template* template_ = nullptr;
  ContentLibrary* library_ = nullptr;
};

}  // namespace engine
