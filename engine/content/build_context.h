// Building from checked content: data assets get their fields, and template and scene trees
// become dormant objects whose fields are set and whose references by path are bound once
// the whole tree exists. Internal to engine/content.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/field_context.h"
#include "engine/content/template.h"

namespace engine {

class Component;
class SceneObject;
class Transform;

class BuildContext : public ReadContext {
 public:
  explicit BuildContext(ContentLibrary& library);

  // Building follows a clean check, so a problem here is the loader's own fault.
  void Error(std::string reason) override;
  const TypeInfo* ResolveAsset(std::string_view path, const TypeInfo* expected, Asset** asset) override;
  AudioMixerGroup* ResolveMixerGroup(std::string_view mixerPath, std::string_view group) override;
  const Template* ResolveTemplate(std::string_view path) override;
  void ResolveInTree(std::string_view objectPath, const TypeInfo* component, bool anyComponent,
                     std::function<void(Trackable&)> assign) override;
  ContentLibrary* Library() override { return &library_; }
  void RequireFile(const std::string&) override {}
  bool Building() const override { return true; }

  // The dormant object of `node` and everything below it, with their components.
  SceneObject& BuildObject(const ObjectNode& node, Transform* parent);
  // Sets the fields of every component built so far, then binds the references by path.
  void SetFields();

 private:
  struct Built {
    const ComponentNode* node;
    Component* component;
  };
  struct Fixup {
    const ObjectNode* scope;
    std::string path;
    const TypeInfo* component;
    bool anyComponent;
    std::function<void(Trackable&)> assign;
  };

  ContentLibrary& library_;
  std::vector<Built> built_;
  std::unordered_map<const ObjectNode*, SceneObject*> objects_;
  std::unordered_map<const ObjectNode*, std::vector<Component*>> components_;
  std::vector<Fixup> fixups_;
  const ObjectNode* scope_ = nullptr;
};

}  // namespace engine
