/*
 * Resolves slash-separated paths and component types against a tree of template nodes. FindNode
 * goes down one name per step, matching direct children only, and explains a failure in `why`;
 * FindComponent searches a single node.
 */
#include "engine/content/template.h"

#include "engine/content/type_registry.h"
#include "engine/content/quote.h"

namespace engine {

const ObjectNode* FindNode(const ObjectNode& scope, std::string_view path, std::string& why) {
  if (path.empty()) {
    if (!scope.sceneRoot) return &scope;
    why = "the path names no object";
    return nullptr;
  }
  const ObjectNode* at = &scope;
  size_t start = 0;
  // `<=` lets a trailing slash reach the empty-name check: for "Canvas/" (size 7) start becomes 7
  // and the loop runs again, while for "Canvas" (size 6) 7 ends it.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(start, end - start);
    const std::string under = at != &scope ? "under " + Quote(at->name)
                              : scope.sceneRoot ? "among the scene's roots"
                                                : "under the template root";
    if (name.empty()) {
      why = "the path " + Quote(path) + " has an empty name";
      return nullptr;
    }
    const ObjectNode* found = nullptr;
    int count = 0;
    // Keeps the first match but counts them all, so that duplicate siblings are refused.
    for (const auto& child : at->children)
      if (child->name == name && count++ == 0) found = child.get();
    if (count == 0) {
      why = "dangling reference: no object " + Quote(name) + " " + under;
      return nullptr;
    }
    if (count > 1) {
      why = "duplicate name: " + std::to_string(count) + " objects named " + Quote(name) + " " + under +
            ", so the path cannot tell them apart";
      return nullptr;
    }
    at = found;
    start = end + 1;
  }
  return at;
}

// List order decides: a derived type listed earlier wins over an exact match further on.
int FindComponent(const ObjectNode& node, const TypeInfo* type) {
  for (size_t i = 0; i < node.components.size(); ++i)
    if (!type || node.components[i].type->IsA(*type)) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
