#include "engine/content/check_context.h"

#include "engine/content/content_file.h"
#include "engine/content/content_library.h"
#include "engine/content/content_path.h"
#include "engine/content/type_registry.h"

namespace engine {

CheckContext::CheckContext(ContentLibrary& library, ContentFile& file)
    : ReadContext(library.Types()), library_(library), file_(file) {}

void CheckContext::Error(std::string reason) { ErrorAt(Path(), std::move(reason)); }

void CheckContext::ErrorAt(const std::vector<std::string>& path, std::string reason) {
  file_.errors.push_back({file_.fileName, JsonPath(path), std::move(reason)});
}

const TypeInfo* CheckContext::ResolveAsset(std::string_view path, const TypeInfo* expected, Asset** asset) {
  *asset = nullptr;
  ContentFile* target = library_.Refer(path, FileKind::Asset, CheckWhen::Now, file_, JsonPath(Path()));
  if (!target) return nullptr;
  if (!target->assetType) {
    Error("the asset \"" + target->path + "\" has problems");
    return nullptr;
  }
  if (expected && !target->assetType->IsA(*expected)) {
    Error("\"" + target->path + "\" is a " + target->assetType->name + ", which does not fit the field's " +
          expected->name);
    return nullptr;
  }
  return target->assetType;
}

const Template* CheckContext::ResolveTemplate(std::string_view path) {
  // Checked once this file is done: a template may hold a reference to itself.
  ContentFile* target = library_.Refer(path, FileKind::Template, CheckWhen::Later, file_, JsonPath(Path()));
  return target ? target->tree.get() : nullptr;
}

void CheckContext::ResolveInTree(std::string_view, const TypeInfo*, bool, std::function<void(Trackable&)>) {
  Error("a data asset cannot refer to objects of a scene or template");
}

}  // namespace engine
