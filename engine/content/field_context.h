// What reading and copying field values needs from the loader: where problems go, the JSON
// path being read, and how references by path are resolved. The content library implements
// both for its loads, checks and copies.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset;
class AudioMixerGroup;
class ContentLibrary;
class Template;
class Trackable;
class TypeRegistry;
struct TypeInfo;

class ReadContext {
 public:
  explicit ReadContext(const TypeRegistry& types) : types_(types) {}
  virtual ~ReadContext() = default;
  ReadContext(const ReadContext&) = delete;
  ReadContext& operator=(const ReadContext&) = delete;

  const TypeRegistry& Types() const { return types_; }

  // Records a problem with the value at the current JSON path.
  virtual void Error(std::string reason) = 0;

  // A data asset by content path. Returns its registered type, or nullptr after recording why
  // it cannot be used; `expected` (nullptr: any asset) is the type the holder needs. When
  // building, `*asset` receives the loaded asset; when checking a whole pack, too, if the asset
  // refers to nothing.
  virtual const TypeInfo* ResolveAsset(std::string_view path, const TypeInfo* expected, Asset** asset) = 0;
  // The group named `group` of the mixer asset at `mixerPath`, or nullptr after recording why
  // it cannot be used. Checking loads the mixer to see its groups (a mixer refers to nothing).
  virtual AudioMixerGroup* ResolveMixerGroup(std::string_view mixerPath, std::string_view group) = 0;
  // A template by content path, or nullptr after recording why it cannot be used.
  virtual const Template* ResolveTemplate(std::string_view path) = 0;
  // An object ("Canvas/RoundScreen") of the scene or template being read. With `component`
  // set the target is its first component of that type (derived types match); with
  // `anyComponent` its first component. `assign` receives the target once the whole tree
  // exists; when only checking it is never called.
  virtual void ResolveInTree(std::string_view objectPath, const TypeInfo* component, bool anyComponent,
                             std::function<void(Trackable&)> assign) = 0;
  // The library that templates are instantiated by.
  virtual ContentLibrary* Library() = 0;
  // Records a problem when the pack has no regular file `fileName` (relative to the content
  // directory). Only checks look: a build follows a clean check.
  virtual void RequireFile(const std::string& fileName) = 0;
  // Building follows a clean check, which ran the fields' range checks on the file's values;
  // a number held in a shared variable may have changed since, and that is the game's to judge.
  virtual bool Building() const { return false; }

  void Push(std::string segment) { path_.push_back(std::move(segment)); }
  void Pop() { path_.pop_back(); }
  const std::vector<std::string>& Path() const { return path_; }

 private:
  const TypeRegistry& types_;
  std::vector<std::string> path_;
};

// Keeps one path segment pushed while it lives.
class PathScope {
 public:
  PathScope(ReadContext& ctx, std::string segment) : ctx_(ctx) { ctx_.Push(std::move(segment)); }
  ~PathScope() { ctx_.Pop(); }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  ReadContext& ctx_;
};

class CopyContext {
 public:
  explicit CopyContext(const TypeRegistry& types) : types_(types) {}
  virtual ~CopyContext() = default;
  CopyContext(const CopyContext&) = delete;
  CopyContext& operator=(const CopyContext&) = delete;

  const TypeRegistry& Types() const { return types_; }
  // The copy of `target` when it lies inside the tree being copied, else `target` itself.
  virtual Trackable* Remap(Trackable* target) = 0;

 private:
  const TypeRegistry& types_;
};

}  // namespace engine
