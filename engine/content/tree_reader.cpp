/*
 * Turns a template or scene document into a tree of object nodes, reporting problems at their JSON
 * path and reading on where it can. Read starts the recursion through ReadObject, which hands
 * components to ReadComponents and instances to ReadInstance. An instance is expanded by copying
 * another template's finished tree into the node, so depth and object totals are kept across both.
 * References by path are queued while fields are read and checked last, because they may name
 * objects that come later in the document.
 */
#include "engine/content/tree_reader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/content_file.h"
#include "engine/content/content_library.h"
#include "engine/content/content_path.h"
#include "engine/content/field_io.h"
#include "engine/content/field_traits.h"
#include "engine/content/type_registry.h"
#include "engine/content/quote.h"

namespace engine {

namespace {

// A copy of an expanded template tree; the components' scopes move along into the copy.
void CopyNode(const ObjectNode& from, ObjectNode& to, std::unordered_map<const ObjectNode*, const ObjectNode*>& map) {
  // Mapped before the components are copied: a component's scope is its own node or an ancestor,
  // so map.at finds it. Moving this line below the loop would make at() throw for components on a
  // template's root.
  map[&from] = &to;
  to.name = from.name;
  to.active = from.active;
  to.layer = from.layer;
  to.position = from.position;
  to.rotation = from.rotation;
  to.scale = from.scale;
  to.components = from.components;
  for (ComponentNode& c : to.components) c.scope = map.at(c.scope);
  for (const auto& child : from.children) {
    // Children are held by pointer, so growing the list does not move nodes that scopes and the
    // map already point to.
    to.children.push_back(std::make_unique<ObjectNode>());
    CopyNode(*child, *to.children.back(), map);
  }
}

// Covers two kinds because its caller asks only after ruling out a component.
const char* KindOfType(const TypeInfo& t) {
  return t.kind == TypeKind::Asset ? "a data asset type" : "a record type";
}

}  // namespace

void TreeReader::Read() {
  const Json& doc = *file_.document;
  Template& tree = *file_.tree;
  // Component nodes keep pointers to their "fields" JSON inside this document, so it must stay
  // alive and unchanged while the tree is used.
  tree.document_ = file_.document;
  const bool scene = file_.kind == FileKind::Scene;
  const char* body = scene ? "objects" : "root";
  for (const auto& [key, value] : doc.items())
    if (key != body) {
      PathScope scope(*this, key);
      Error("unknown key " + Quote(key) + " of a " + (scene ? "scene" : "template") + " (it has \"" + body + "\")");
    }
  PathScope scope(*this, body);
  const Json& top = doc[body];
  if (scene) {
    // A scene's root is made here and stands for no object in the document: it bypasses
    // ReadObject, so it adds nothing to the depth or object count. It is the scope of the
    // components written directly in the scene.
    tree.root_->sceneRoot = true;
    tree.root_->name = file_.path;
    if (!top.is_array()) {
      Error("expected a list of objects, got " + DescribeJson(top));
      return;
    }
    for (size_t i = 0; i < top.size(); ++i) {
      PathScope item(*this, std::to_string(i));
      tree.root_->children.push_back(std::make_unique<ObjectNode>());
      ReadObject(top[i], *tree.root_->children.back(), tree.root_.get(), 1);
    }
  } else {
    // A template's root is a real object at level 1 and the scope for references inside the
    // template.
    ReadObject(top, *tree.root_, tree.root_.get(), 1);
  }
  // Stored for trees that instance this one: ReadInstance checks its limits with these totals
  // instead of walking the copy.
  tree.depth_ = depth_;
  tree.objects_ = objects_;
  CheckReferences();
}

void TreeReader::ReadObject(const Json& in, ObjectNode& node, const ObjectNode* scope, int depth) {
  if (!in.is_object()) {
    Error("expected an object, got " + DescribeJson(in));
    return;
  }
  depth_ = std::max(depth_, depth);
  // A fan-out of small templates could otherwise expand to gigabytes.
  if (tooMany_) return;
  // Counts this node before looking at its kind, so ReadInstance can rely on the instance node
  // being included. Once the limit is passed, tooMany_ makes the remaining calls return early,
  // which gives one error instead of one per object.
  if (++objects_ > ContentLibrary::kMaxObjects) {
    Error("the tree holds more than " + std::to_string(ContentLibrary::kMaxObjects) + " objects");
    tooMany_ = true;
    return;
  }
  if (in.contains("template")) {
    ReadInstance(in, node, depth);
    return;
  }
  for (const auto& [key, value] : in.items()) {
    PathScope at(*this, key);
    if (key == "name" || key == "active" || key == "layer" || key == "position" || key == "rotation" ||
        key == "scale") {
      continue;  // read below
    } else if (key == "components") {
      ReadComponents(value, node, scope);
    } else if (key == "children") {
      if (!value.is_array()) {
        Error("expected a list of objects, got " + DescribeJson(value));
        continue;
      }
      // An object at level 100 may still carry an empty "children" list; one with a child is
      // refused before any recursion.
      if (depth + 1 > kMaxDepth && !value.empty()) {
        Error("objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
        continue;
      }
      for (size_t i = 0; i < value.size(); ++i) {
        PathScope item(*this, std::to_string(i));
        node.children.push_back(std::make_unique<ObjectNode>());
        ReadObject(value[i], *node.children.back(), scope, depth + 1);
      }
    } else {
      Error("unknown key " + Quote(key) +
            " of an object (it has name, active, layer, position, rotation, scale, components, children, or template)");
    }
  }
  // Reported outside the loop's path scopes, so the error points at the object itself. Instances
  // return earlier and may leave the name out, keeping the one from their template.
  if (!in.contains("name")) Error("an object needs a \"name\"");
  ReadPlacement(in, node);
}

// Writes just the keys that are present, so the node's earlier values stay for the rest: defaults
// for a plain object, the template root's values for an instance. Name and layer go through
// locals, so a refused value such as layer 32 does not replace the earlier one.
void TreeReader::ReadPlacement(const Json& in, ObjectNode& node) {
  if (auto it = in.find("name"); it != in.end()) {
    PathScope at(*this, "name");
    std::string name;
    if (field_io::Read(name, *it, *this)) {
      if (name.empty()) Error("an object name cannot be empty");
      else node.name = std::move(name);
    }
  }
  if (auto it = in.find("active"); it != in.end()) {
    PathScope at(*this, "active");
    field_io::Read(node.active, *it, *this);
  }
  if (auto it = in.find("layer"); it != in.end()) {
    PathScope at(*this, "layer");
    int layer = 0;
    if (field_io::Read(layer, *it, *this)) {
      if (layer < 0 || layer > 31) Error("layer " + std::to_string(layer) + " is not between 0 and 31");
      else node.layer = layer;
    }
  }
  if (auto it = in.find("position"); it != in.end()) {
    PathScope at(*this, "position");
    field_io::Read(node.position, *it, *this);
  }
  if (auto it = in.find("rotation"); it != in.end()) {
    PathScope at(*this, "rotation");
    field_io::Read(node.rotation, *it, *this);
  }
  if (auto it = in.find("scale"); it != in.end()) {
    PathScope at(*this, "scale");
    field_io::Read(node.scale, *it, *this);
  }
}

// An instance may change the placement of the template's root but not its content. The node given
// here becomes the copy of that root.
void TreeReader::ReadInstance(const Json& in, ObjectNode& node, int depth) {
  for (const auto& [key, value] : in.items()) {
    if (key == "template" || key == "name" || key == "active" || key == "layer" || key == "position" ||
        key == "rotation" || key == "scale")
      continue;
    PathScope at(*this, key);
    if (key == "components" || key == "children") Error("an instance takes its components and children from its template");
    else Error("unknown key " + Quote(key) + " of a template instance");
  }
  {
    PathScope at(*this, "template");
    const Json& ref = in["template"];
    if (!ref.is_string()) {
      Error("expected a template path, got " + DescribeJson(ref));
    } else {
      std::string_view path = ref.get_ref<const std::string&>();
      // "@props/lamp" and "props/lamp" name the same template; the mark goes before the path is
      // compared or looked up.
      if (!path.empty() && path[0] == '@') path.remove_prefix(1);
      const auto& stack = library_.instanceStack_;
      // Tested before Refer, so a template still being expanded, directly or through others, ends
      // in an error instead of endless expansion.
      if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
        Error("the template " + Quote(path) + " contains itself");
      } else if (ContentFile* nested =
                     library_.Refer(path, FileKind::Template, CheckWhen::Now, file_, JsonPath(Path()))) {
        const Template& t = *nested->tree;
        // The template's root takes the instance's own level, hence the minus one: an instance at
        // level 3 of a template 4 levels deep reaches 3 - 1 + 4 = 6.
        if (depth - 1 + t.Depth() > kMaxDepth) {
          Error("with this instance, objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
        } else if (objects_ - 1 + t.ObjectCount() > ContentLibrary::kMaxObjects) {
          Error("with this instance, the tree holds more than " + std::to_string(ContentLibrary::kMaxObjects) +
                " objects (" + Quote(path) + " holds " + std::to_string(t.ObjectCount()) + ")");
          tooMany_ = true;
        } else {
          objects_ += t.ObjectCount() - 1;
          std::unordered_map<const ObjectNode*, const ObjectNode*> map;
          // Scopes are remapped to this copy, so references inside the template resolve below this
          // instance and not in the surrounding tree.
          CopyNode(t.Root(), node, map);
          depth_ = std::max(depth_, depth - 1 + t.Depth());
        }
      }
    }
  }
  // Must follow CopyNode, which overwrites name, layer and transform. It also runs when the
  // template was refused, so placement errors are still reported.
  ReadPlacement(in, node);
}

// Appends a component only when its type is known, concrete and of the component kind. Errors in
// other keys are reported but do not drop it.
void TreeReader::ReadComponents(const Json& in, ObjectNode& node, const ObjectNode* scope) {
  if (!in.is_array()) {
    Error("expected a list of components, got " + DescribeJson(in));
    return;
  }
  for (size_t i = 0; i < in.size(); ++i) {
    PathScope item(*this, std::to_string(i));
    const Json& entry = in[i];
    if (!entry.is_object()) {
      Error("expected a component object with a \"type\", got " + DescribeJson(entry));
      continue;
    }
    for (const auto& [key, value] : entry.items())
      if (key != "type" && key != "enabled" && key != "fields") {
        PathScope at(*this, key);
        Error("unknown key " + Quote(key) + " of a component (it has type, enabled and fields)");
      }
    ComponentNode component;
    component.scope = scope;
    if (auto it = entry.find("enabled"); it != entry.end()) {
      PathScope at(*this, "enabled");
      field_io::Read(component.enabled, *it, *this);
    }
    const auto type = entry.find("type");
    if (type == entry.end()) {
      Error("a component needs a \"type\"");
      continue;
    }
    {
      PathScope at(*this, "type");
      if (!type->is_string()) {
        Error("expected a type name, got " + DescribeJson(*type));
        continue;
      }
      const std::string& name = type->get_ref<const std::string&>();
      component.type = Types().Find(name);
      // The order matters: a null type must be caught before its kind is read. An empty text means
      // the type can be used.
      const std::string problem = !component.type ? "unknown type " + Quote(name)
                                  : component.type->kind != TypeKind::Component
                                      ? name + " is " + KindOfType(*component.type) + ", not a component"
                                  : !component.type->addComponent ? name + " is abstract; name a concrete component type"
                                                                  : std::string();
      if (!problem.empty()) {
        Error(problem);
        continue;
      }
    }
    if (auto it = entry.find("fields"); it != entry.end()) {
      component.fields = &*it;
      PathScope at(*this, "fields");
      // Set before ReadFields, which gets this reader as its context: ResolveInTree has no scope
      // parameter and takes it from here.
      scope_ = scope;
      ReadFields(*component.type, nullptr, *it, *this);
    }
    node.components.push_back(component);
  }
}

// Queues the reference and leaves the assign function unused, as no live objects exist while
// reading. The current path is saved because it will have changed by the time the check runs.
void TreeReader::ResolveInTree(std::string_view objectPath, const TypeInfo* component, bool anyComponent,
                               std::function<void(Trackable&)>) {
  refs_.push_back({scope_, std::string(objectPath), component, anyComponent, Path()});
}

// FindNode explains a missing object in `why`. A reference to a plain object needs no more; one
// with a component type needs that component on the node, and anyComponent with a null type
// accepts whichever is there.
void TreeReader::CheckReferences() {
  for (const PendingRef& ref : refs_) {
    std::string why;
    const ObjectNode* node = FindNode(*ref.scope, ref.path, why);
    if (!node) {
      ErrorAt(ref.at, why);
    } else if ((ref.component || ref.anyComponent) && FindComponent(*node, ref.component) < 0) {
      ErrorAt(ref.at, "dangling reference: " + Quote("#" + ref.path) + " has no " +
                          (ref.component ? ref.component->name + " component" : std::string("component")));
    }
  }
}

}  // namespace engine
