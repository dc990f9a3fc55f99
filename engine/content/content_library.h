// The loaded content of a world: data assets, templates and scenes read from a content
// directory of JSON files (comments allowed), and the manifest of scenes in build order.
//
// Every file is checked whole before anything of it is built: a problem anywhere (in the
// file or in a file it refers to) means nothing of it is loaded, and every problem is
// reported as "file: json/path: reason", in Problems() and as an error line in the log.
// Data assets are loaded once, on first use, and shared; templates and scenes are read once
// and built any number of times.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/math/math.h"

namespace engine {

class Asset;
class FileSystem;
class SceneObject;
class Template;
class Transform;
class TypeRegistry;
class World;
struct TypeInfo;
struct ContentFile;
struct ContentEdge;
enum class FileKind;
enum class CheckWhen;

class ContentLibrary {
 public:
  // Bounds on what one file may hold, far above any real content, so a broken or hostile pack
  // is refused with a problem instead of exhausting memory, time or the stack.
  static constexpr size_t kMaxJsonBytes = size_t{4} << 20;
  static constexpr size_t kMaxMediaBytes = size_t{64} << 20;  // sounds, images, fonts
  // Nested arrays and objects; above what the deepest records (400 levels, two each) need.
  static constexpr int kMaxJsonDepth = 1000;
  // Objects a scene or template holds once the instances of other templates are expanded.
  static constexpr size_t kMaxObjects = 20000;

  // The longest chain of files each referring to the next (a data asset's field naming
  // another, a template instancing another) that content may hold: checks and builds follow
  // such chains one nested call per file.
  static constexpr int kMaxReferenceChain = 100;

  // Files are read through `files`, below `directory`; both must outlive the library.
  ContentLibrary(class World& world, const TypeRegistry& types, const FileSystem& files, std::string directory);
  virtual ~ContentLibrary();
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  class World& World() const { return world_; }
  const TypeRegistry& Types() const { return types_; }

  // The data asset at a content path such as "variables/current_level", loaded on first use;
  // nullptr when it has problems or (typed) is of another type.
  Asset* FindAsset(std::string_view path);
  template <class A>
  A* FindAsset(std::string_view path) {
    return dynamic_cast<A*>(FindAsset(path));
  }
  // The template at a content path such as "templates/racer"; nullptr when it has problems.
  const Template* FindTemplate(std::string_view path);

  // A fresh copy of `tmpl` under `parent` (nullptr: a root of the active scene): every object
  // and component is built and its fields set, references inside the template point into the
  // copy and asset references are shared; then the tree is awakened in the engine's order.
  SceneObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
  // The same, placed at a world position and rotation.
  SceneObject& Instantiate(const Template& tmpl, Transform* parent, const Vec3& position, const Quat& rotation);
  // A copy of a live object tree: registered components with their field values, references
  // into the source tree remapped into the copy; components of unregistered types are left
  // out with a warning. Designer listeners of events are copied, code listeners are not.
  SceneObject& Copy(SceneObject& source, Transform* parent = nullptr);

  // Reads manifest.json and gives its scenes, in build order, to the world's scene manager,
  // which then builds them from content. False (with the problems reported) when it cannot.
  bool LoadManifest();
  // Builds the scene at a content path such as "scenes/game" into the active scene; false,
  // with nothing built, when it has problems.
  bool BuildScene(std::string_view path);

  // Takes the JSON files that `read`, a library over the same files, directory and types, has
  // parsed (ValidatePack parses them all), so this one parses none of them again; it checks and
  // builds them as its own. Sound, image and font files are read again: their assets belong to
  // a world. Call before this library has opened any file.
  void AdoptDocuments(const ContentLibrary& read);

  // Every problem that the loads so far have met.
  const std::vector<ContentError>& Problems() const { return problems_; }
  // Checks every file of the pack: the manifest, its scenes and every content file, with
  // what they refer to. Returns every problem, file by file.
  std::vector<ContentError> ValidatePack();

 private:
  friend class TreeReader;
  friend class CheckContext;
  friend class BuildContext;

  ContentFile& File(const std::string& path);
  // Opens `path` (as written in `from`) for use as `kind`, checking it when asked; the file,
  // or nullptr after recording at `location` of `from` why it cannot be used.
  ContentFile* Refer(std::string_view path, FileKind kind, CheckWhen when, ContentFile& from,
                     const std::string& location);
  void Open(ContentFile& file);
  // Makes the asset of a sound, image or font file from its bytes.
  void OpenMedia(ContentFile& file, std::string_view bytes);
  // Adds the pack's files below `folder` (a content-relative folder, "" for the top) to `paths`.
  void ListPack(const std::string& folder, std::vector<std::string>& paths, std::vector<ContentError>& out) const;
  void CheckManifest(ContentFile& file);
  void Check(ContentFile& file);
  void CheckAsset(ContentFile& file);
  void CheckTree(ContentFile& file);
  // Runs the waiting checks, fails every file that refers to a failed one, and reports.
  void Settle();
  bool Usable(ContentFile& file);
  // The file at `path` when it can be used as `kind`, else nullptr with the problems reported.
  ContentFile* Load(std::string_view path, FileKind kind);
  void AddProblem(ContentError problem);
  Asset& BuildAsset(ContentFile& file);
  SceneObject& Build(const Template& tmpl, Transform* parent, const Vec3* position, const Quat* rotation);
  void Report(ContentFile& file);

  class World& world_;
  const TypeRegistry& types_;
  const FileSystem& fileSystem_;
  std::string directory_;
  std::map<std::string, std::unique_ptr<ContentFile>> files_;
  std::vector<ContentEdge> edges_;
  std::vector<ContentFile*> waiting_;  // referred to while checking; checked when that is done
  int checking_ = 0;
  int chainDepth_ = 0;  // files of the chain of references being checked at once
  bool validating_ = false;  // within ValidatePack
  std::vector<std::string> instanceStack_;  // templates being expanded, to catch self-containment
  std::vector<std::string> manifest_;
  std::vector<ContentError> problems_;
};

}  // namespace engine
