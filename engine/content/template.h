// A template read from content: the tree of objects it builds, with nested template instances
// already expanded. Templates are read once and kept by the content library for the whole run;
// instantiating one builds a fresh copy (ContentLibrary::Instantiate, TemplateRef).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/field_info.h"
#include "engine/math/math.h"

namespace engine {

struct TypeInfo;
struct ObjectNode;

struct ComponentNode {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  const Json* fields = nullptr;       // the component's "fields" object; nullptr when it has none
  const ObjectNode* scope = nullptr;  // where its "#paths" start: its template's root, or the scene
};

struct ObjectNode {
  std::string name;
  bool active = true;
  int layer = 0;
  Vec3 position{0.0f};
  Quat rotation = IdentityQuat();
  Vec3 scale{1.0f};
  std::vector<ComponentNode> components;
  std::vector<std::unique_ptr<ObjectNode>> children;
  // The scene itself, whose children are the scene's roots; it builds no object.
  bool sceneRoot = false;
};

// The node at `path` ("Canvas/RoundScreen") below `scope`; the empty path names `scope`
// itself unless it is a scene. nullptr, with `why` set, when there is none or the path cannot
// tell two siblings apart.
const ObjectNode* FindNode(const ObjectNode& scope, std::string_view path, std::string& why);
// Index of the node's first component of type `type` (derived types match), or of its first
// component at all with `type` nullptr; -1 when none.
int FindComponent(const ObjectNode& node, const TypeInfo* type);

class Template {
 public:
  explicit Template(std::string path) : path_(std::move(path)) {}
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  // Content path without extension, such as "templates/racer".
  const std::string& Path() const { return path_; }
  const ObjectNode& Root() const { return *root_; }
  // Levels of objects, instances expanded: 1 for a lone root.
  int Depth() const { return depth_; }
  // Objects the tree builds, instances expanded.
  size_t ObjectCount() const { return objects_; }

 private:
  friend class ContentLibrary;
  friend class TreeReader;
  std::string path_;
  std::unique_ptr<ObjectNode> root_ = std::make_unique<ObjectNode>();
  std::shared_ptr<const Json> document_;  // the JSON that the nodes' fields point into
  int depth_ = 1;
  size_t objects_ = 0;
};

}  // namespace engine
