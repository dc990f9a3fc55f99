// Reads and checks a template or scene file into its object tree, expanding the instances of
// other templates, and checks every reference by path once the whole tree is known.
// Internal to engine/content.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/check_context.h"
#include "engine/content/template.h"

namespace engine {

class TreeReader : public CheckContext {
 public:
  // Deeper trees are refused, so nothing built from content can exhaust the stack.
  static constexpr int kMaxDepth = 100;

  using CheckContext::CheckContext;
  // Fills the file's tree, recording every problem.
  void Read();

  void ResolveInTree(std::string_view objectPath, const TypeInfo* component, bool anyComponent,
                     std::function<void(Trackable&)> assign) override;

 private:
  struct PendingRef {
    const ObjectNode* scope;
    std::string path;
    const TypeInfo* component;
    bool anyComponent;
    std::vector<std::string> at;
  };

  void ReadObject(const Json& in, ObjectNode& node, const ObjectNode* scope, int depth);
  void ReadInstance(const Json& in, ObjectNode& node, int depth);
  void ReadPlacement(const Json& in, ObjectNode& node);
  void ReadComponents(const Json& in, ObjectNode& node, const ObjectNode* scope);
  void CheckReferences();

  std::vector<PendingRef> refs_;
  const ObjectNode* scope_ = nullptr;  // of the component whose fields are being read
  int depth_ = 1;
  size_t objects_ = 0;  // read so far, instances expanded
  bool tooMany_ = false;
};

}  // namespace engine
