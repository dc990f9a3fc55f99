/*
 * Builds trees in two passes. BuildObject makes the objects and components and notes each
 * component in built_; SetFields then reads their fields. References to assets, mixer groups and
 * templates are answered on the spot through the library, while ResolveInTree queues a path in
 * fixups_ until reading is over. Nodes are held by pointer, so the checked tree must stay alive
 * and in place until SetFields returns.
 */
#include "engine/content/build_context.h"

#include <stdexcept>

#include "engine/audio/audio_mixer.h"
#include "engine/content/content_file.h"
#include "engine/content/content_library.h"
#include "engine/content/content_path.h"
#include "engine/content/field_io.h"
#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

BuildContext::BuildContext(ContentLibrary& library) : ReadContext(library.Types()), library_(library) {}

void BuildContext::Error(std::string reason) {
  throw std::logic_error("content built despite a problem at " + JsonPath(Path()) + ": " + reason);
}

const TypeInfo* BuildContext::ResolveAsset(std::string_view path, const TypeInfo*, Asset** asset) {
  ContentFile& file = library_.File(std::string(path));
  *asset = &library_.BuildAsset(file);
  return file.assetType;
}

AudioMixerGroup* BuildContext::ResolveMixerGroup(std::string_view mixerPath, std::string_view group) {
  // The cast is unchecked: it relies on CheckContext::ResolveMixerGroup having refused an asset of
  // another type.
  auto& mixer = static_cast<AudioMixer&>(library_.BuildAsset(library_.File(std::string(mixerPath))));
  return mixer.FindGroup(group);
}

const Template* BuildContext::ResolveTemplate(std::string_view path) {
  return library_.File(std::string(path)).tree.get();
}

void BuildContext::ResolveInTree(std::string_view objectPath, const TypeInfo* component, bool anyComponent,
                                 std::function<void(Trackable&)> assign) {
  // scope_ belongs to the component whose fields are being read; it is stored with the path
  // because scope_ has moved on by the time the path is looked up.
  fixups_.push_back({scope_, std::string(objectPath), component, anyComponent, std::move(assign)});
}

SceneObject& BuildContext::BuildObject(const ObjectNode& node, Transform* parent) {
  SceneObject& object = library_.World().CreateDormantObject(node.name, parent);
  object.SetActive(node.active);
  object.SetLayer(node.layer);
  Transform& t = object.GetTransform();
  t.SetLocalPosition(node.position);
  t.SetLocalRotation(node.rotation);
  t.SetLocalScale(node.scale);
  objects_[&node] = &object;
  auto& components = components_[&node];
  for (const ComponentNode& c : node.components) {
    Component& component = c.type->addComponent(object);
    if (!c.enabled) component.SetEnabled(false);
    // Kept in node order, disabled components included, because SetFields applies FindComponent's
    // index to this list: index 2 is the node's third component.
    components.push_back(&component);
    built_.push_back({&c, &component});
  }
  for (const auto& child : node.children) BuildObject(*child, &t);
  return object;
}

void BuildContext::SetFields() {
  for (const Built& b : built_) {
    if (!b.node->fields) continue;
    scope_ = b.node->scope;
    ReadFields(*b.node->type, b.node->type->fromTrackable(*b.component), *b.node->fields, *this);
  }
  for (const Fixup& f : fixups_) {
    std::string why;
    const ObjectNode* node = FindNode(*f.scope, f.path, why);
    if (!node) throw std::logic_error("content built with a dangling reference: " + why);
    // With neither a type nor anyComponent set, the reference is to the object itself.
    if (!f.component && !f.anyComponent) {
      f.assign(*objects_.at(node));
    } else {
      const int index = FindComponent(*node, f.component);
      if (index < 0) throw std::logic_error("content built with a dangling reference to a component of " + f.path);
      f.assign(*components_.at(node)[index]);
    }
  }
  built_.clear();
  fixups_.clear();
}

}  // namespace engine
