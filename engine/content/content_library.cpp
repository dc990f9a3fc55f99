/*
 * Reads content files, checks them and builds assets, templates and scenes from them. File opens a
 * path once and sorts it by kind, Check collects its errors in the ContentFile, and Load hands the
 * file on for building only when its status is Ok. References met during a check come back through
 * Refer, which checks the other file at once or queues it, and records an edge between the two.
 * When the outermost Check ends, Settle empties the queue, spreads failures back along the edges
 * and reports them, so statuses are final only after that.
 */
#include "engine/content/content_library.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/render/image_decoder.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/content/asset.h"
#include "engine/content/bounded_json.h"
#include "engine/content/build_context.h"
#include "engine/content/check_context.h"
#include "engine/content/content_file.h"
#include "engine/content/content_path.h"
#include "engine/content/field_io.h"
#include "engine/content/object_copier.h"
#include "engine/content/tree_reader.h"
#include "engine/content/type_registry.h"
#include "engine/content/quote.h"
#include "engine/files/file_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"

namespace engine {

// These nouns are put into messages after "a" or "an" by WithArticle, so each starts with a
// lower-case letter. The return after the switch covers a value outside the listed kinds.
const char* FileKindName(FileKind kind) {
  switch (kind) {
    case FileKind::Missing: return "missing file";
    case FileKind::Broken: return "unreadable file";
    case FileKind::Other: return "file of another kind";
    case FileKind::Asset: return "data asset";
    case FileKind::Template: return "template";
    case FileKind::Scene: return "scene";
    case FileKind::Manifest: return "manifest";
    case FileKind::Sound: return "sound file";
    case FileKind::Image: return "image";
    case FileKind::Font: return "font file";
  }
  return "file";
}

namespace {

const char* const kManifest = "manifest";

// Only the first letter decides, in lower case: "image" gives "an image" and "scene" gives "a
// scene".
std::string WithArticle(const char* noun) {
  const char c = noun[0];
  const bool vowel = c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
  return std::string(vowel ? "an " : "a ") + noun;
}

// The scene name of a content path: its last segment.
std::string SceneName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A sound file is a data asset whose file is the sound itself.
bool Fits(FileKind kind, FileKind wanted) {
  // The match works one way: a font file passes where a data asset is wanted, but a JSON asset
  // does not pass where a font is wanted.
  const bool media = kind == FileKind::Sound || kind == FileKind::Image || kind == FileKind::Font;
  return kind == wanted || (wanted == FileKind::Asset && media);
}

// Font is what remains after the other two tests, so call this only for a path that IsMediaPath
// accepts.
FileKind MediaKindOf(std::string_view path) {
  if (IsSoundPath(path)) return FileKind::Sound;
  if (IsImagePath(path)) return FileKind::Image;
  return FileKind::Font;
}

}  // namespace

// Nothing is read here; files are opened on demand, so a missing directory first shows when one is
// asked for.
ContentLibrary::ContentLibrary(class World& world, const TypeRegistry& types, const FileSystem& files,
                               std::string directory)
    : world_(world), types_(types), fileSystem_(files), directory_(std::move(directory)) {}

// Defined here because ContentFile is only declared in the header, and destroying files_ needs the
// complete type.
ContentLibrary::~ContentLibrary() = default;

// ---------------------------------------------------------------- files

ContentFile& ContentLibrary::File(const std::string& path) {
  // The slot stays even when the file is missing or broken, so a path is read from disk once per
  // library. The ContentFile lives behind a pointer, so references to it hold while other files
  // are opened.
  auto& slot = files_[path];
  if (!slot) {
    slot = std::make_unique<ContentFile>();
    slot->path = path;
    slot->fileName = ContentFileName(path);
    // Open reads path and fileName, so both must be set by now.
    Open(*slot);
  }
  return *slot;
}

void ContentLibrary::AdoptDocuments(const ContentLibrary& read) {
  // The registry is compared by address because assetType is copied below as a bare pointer to its
  // type.
  if (&read.types_ != &types_ || &read.fileSystem_ != &fileSystem_ || read.directory_ != directory_)
    throw std::invalid_argument("documents can only be taken from a library over the same files and types");
  // Existing entries would win over the emplace below, and edges or queued pointers might already
  // refer to them.
  if (!files_.empty()) throw std::logic_error("documents are taken before a library opens any file");
  for (const auto& [path, theirs] : read.files_) {
    // Missing, broken and media files have no document; they are left out here and opened afresh
    // when this library needs them.
    if (!theirs->document) continue;
    auto file = std::make_unique<ContentFile>();
    file->path = path;
    file->fileName = theirs->fileName;
    file->kind = theirs->kind;
    file->assetType = theirs->assetType;
    // The parsed JSON is shared, not copied, which is sound because it is const. Errors and status
    // stay behind, and the tree below is a new one, so this library runs its own checks.
    file->document = theirs->document;
    if (file->kind == FileKind::Template || file->kind == FileKind::Scene) file->tree = std::make_unique<Template>(path);
    files_.emplace(path, std::move(file));
  }
}

void ContentLibrary::Open(ContentFile& file) {
  // Records the error but leaves the status alone; the file turns Failed, and is reported, when
  // Check runs on it.
  auto problem = [&](std::string reason) {
    file.kind = FileKind::Broken;
    file.errors.push_back({file.fileName, "/", std::move(reason)});
  };
  const bool media = IsMediaPath(file.path);
  const FileContents read =
      fileSystem_.Read(JoinPath(directory_, file.fileName), media ? kMaxMediaBytes : kMaxJsonBytes, directory_);
  switch (read.status) {
    case ReadStatus::Ok: break;
    // No error is recorded, since a missing file is the fault of whoever names it: Refer and Load
    // word the message.
    case ReadStatus::Missing: file.kind = FileKind::Missing; return;
    case ReadStatus::Outside: return problem("the file leaves the content directory (through a link)");
    case ReadStatus::NotAFile: return problem("not a readable file");
    case ReadStatus::TooLarge: return problem("too large: " + read.reason);
    case ReadStatus::Failed: return problem(read.reason);
  }
  if (media) return OpenMedia(file, read.bytes);
  const std::string& text = read.bytes;
  Json doc;
  try {
    // A document nested too deeply is refused with the path where the limit was passed, unlike the
    // other failures here, which are placed at "/".
    doc = ParseBoundedJson(text, kMaxJsonDepth);
  } catch (const JsonTooDeep& e) {
    file.kind = FileKind::Broken;
    file.errors.push_back({file.fileName, e.path, e.what()});
    return;
  } catch (const Json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    std::string what = e.what();
    if (const size_t close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what = what.substr(close + 2);
    // The library quotes the token it stopped in whole and raw: a short escaped prefix instead.
    constexpr std::string_view kLastRead = "; last read: '";
    if (const size_t at = what.find(kLastRead); at != std::string::npos) {
      std::string_view token = std::string_view(what).substr(at + kLastRead.size());
      // The closing quote mark belongs to the library's sentence, not to the token.
      if (token.ends_with('\'')) token.remove_suffix(1);
      what = what.substr(0, at) + "; last read: " + Quote(token);
    }
    return problem("not valid JSON: " + what);
  }
  if (!doc.is_object()) return problem("expected a JSON object, got " + DescribeJson(doc));
  // The manifest is known by its path, the other kinds by their keys in this order. A file with
  // both "type" and "root" is therefore a data asset, and CheckAsset reports "root" as an unknown
  // key.
  if (file.path == kManifest) file.kind = FileKind::Manifest;
  else if (doc.contains("type")) file.kind = FileKind::Asset;
  else if (doc.contains("root")) file.kind = FileKind::Template;
  else if (doc.contains("objects")) file.kind = FileKind::Scene;
  else file.kind = FileKind::Other;
  // assetType is set only for a type that can really be made. Otherwise it stays null and
  // CheckAsset says why.
  if (file.kind == FileKind::Asset && doc["type"].is_string()) {
    const TypeInfo* type = types_.Find(doc["type"].get_ref<const std::string&>());
    if (type && type->kind == TypeKind::Asset && (type->createAsset || type->build)) file.assetType = type;
  }
  if (file.kind == FileKind::Template || file.kind == FileKind::Scene) file.tree = std::make_unique<Template>(file.path);
  // Comes last because the move empties doc, which the tests above still read.
  file.document = std::make_shared<const Json>(std::move(doc));
}

// Media is decoded in full when opened, so a damaged file is already Broken before anything refers
// to it, and no separate check is needed later.
void ContentLibrary::OpenMedia(ContentFile& file, std::string_view bytes) {
  auto problem = [&](std::string reason) {
    file.kind = FileKind::Broken;
    file.errors.push_back({file.fileName, "/", std::move(reason)});
  };
  const FileKind kind = MediaKindOf(file.path);
  const char* typeName = kind == FileKind::Sound ? "AudioClip" : kind == FileKind::Image ? "Texture" : "Font";
  const TypeInfo* type = kind == FileKind::Sound   ? types_.Of<AudioClip>()
                         : kind == FileKind::Image ? types_.Of<Texture>()
                                                   : types_.Of<Font>();
  // The kind's noun takes an "s" here: "the type Texture is not registered, so images cannot be
  // used".
  if (!type)
    return problem(std::string("the type ") + typeName + " is not registered, so " + FileKindName(kind) +
                   "s cannot be used");
  // For "sounds/jump.ogg" the last '/' is at 6, so slash is 7; the last '.' is at 11, so the name
  // is the 4 characters "jump". Without a '/', npos + 1 wraps to 0 and the name starts at the
  // beginning.
  const size_t slash = file.path.rfind('/') + 1;
  const std::string name = file.path.substr(slash, file.path.rfind('.') - slash);
  const auto raw = std::as_bytes(std::span<const char>(bytes.data(), bytes.size()));
  std::unique_ptr<Asset> asset;
  try {
    if (kind == FileKind::Sound) asset = AudioClip::FromMemory(name, {}, raw);
    else if (kind == FileKind::Image) asset = Texture::FromMemory(name, {}, raw);
    else {
      // The font is given a byte vector of its own, copied from the read buffer, which is gone
      // once Open returns.
      const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
      asset = Font::FromMemory(name, {}, std::vector<unsigned char>(data, data + bytes.size()));
    }
  } catch (const AudioClipError& e) {
    return problem(e.what());
  } catch (const ImageError& e) {
    return problem(e.what());
  } catch (const FontError& e) {
    return problem(e.what());
  }
  asset->SetPath(file.path);
  asset->SetWorld(world_);
  // Set only after decoding succeeded, so a file with a media kind also has its type and its
  // asset.
  file.kind = kind;
  file.assetType = type;
  file.asset = std::move(asset);
}

// With Never, only the existence and kind of the file are tested. With Now, it is checked inside
// this call, one level deeper. Otherwise the check is queued for Settle, and the file returned may
// still turn out to have problems.
ContentFile* ContentLibrary::Refer(std::string_view path, FileKind kind, CheckWhen when, ContentFile& from,
                                   const std::string& location) {
  auto fail = [&](std::string reason) -> ContentFile* {
    // The error goes to the file that holds the reference, at the place of the reference, not to
    // the file referred to.
    from.errors.push_back({from.fileName, location, std::move(reason)});
    return nullptr;
  };
  const std::string wanted = WithArticle(FileKindName(kind));
  if (std::string why = ContentPathProblem(path); !why.empty()) return fail(why);
  ContentFile& file = File(std::string(path));
  if (file.kind == FileKind::Missing)
    return fail("dangling reference: there is no " +
                std::string(FileKindName(IsMediaPath(file.path) ? MediaKindOf(file.path) : kind)) + " " + Quote(file.fileName));
  // The reasons are already in the file's own errors. Check moves it to Failed, which Report
  // requires, while the referring file gets just one short line.
  if (file.kind == FileKind::Broken) {
    Check(file);  // reports why
    return fail(file.fileName + " cannot be used: it has problems");
  }
  if (!Fits(file.kind, kind))
    return fail(Quote(file.path) + " is " + WithArticle(FileKindName(file.kind)) + ", not " + wanted);
  if (when == CheckWhen::Never) return &file;
  if (when == CheckWhen::Now) {
    // The first file is at depth 0, so the file named here is number chainDepth_ + 2 of the chain.
    // At depth 98 it is the 100th and is allowed; at depth 99 it would be the 101st and is
    // refused. A file whose check has begun or ended makes no deeper calls, so it passes on to the
    // length test below.
    const std::string tooLong = "this reference makes a chain of more than " + std::to_string(kMaxReferenceChain) +
                                " files, each referring to the next; shorten the chain";
    // Refused before checking: the check of a chain goes one call deeper per file.
    if (chainDepth_ + 2 > kMaxReferenceChain && file.status == FileStatus::Unchecked) return fail(tooLong);
    // Recorded before the check, so a failure found later, as in a cycle, still reaches the
    // referring file. A file needs no edge to itself.
    if (&file != &from) edges_.push_back({&from, &file, location});
    ++chainDepth_;
    Check(file);
    --chainDepth_;
    // The file may have been checked earlier from a shallower place, where its own chain fitted.
    // Its recorded length is therefore tested again with this reference added.
    if (file.chain + 1 > kMaxReferenceChain) return fail(tooLong);
    from.chain = std::max(from.chain, file.chain + 1);
    return &file;
  }
  if (&file != &from) edges_.push_back({&from, &file, location});
  // A file referred to twice before its check may be queued twice; the second Check returns at
  // once.
  if (file.status == FileStatus::Unchecked) waiting_.push_back(&file);
  return &file;
}

// ---------------------------------------------------------------- checks

void ContentLibrary::Check(ContentFile& file) {
  // This ends cycles: a file whose check is still running is Checking, so a reference back to it
  // returns here.
  if (file.status != FileStatus::Unchecked) return;
  file.status = FileStatus::Checking;
  ++checking_;
  switch (file.kind) {
    case FileKind::Asset: CheckAsset(file); break;
    case FileKind::Template:
    case FileKind::Scene: CheckTree(file); break;
    case FileKind::Manifest: CheckManifest(file); break;
    // These have nothing further to check. A missing file even ends as Ok, having no errors, which
    // is why callers test the kind before the status.
    case FileKind::Missing:
    case FileKind::Broken:
    case FileKind::Other:
    case FileKind::Sound:
    case FileKind::Image:
    case FileKind::Font: break;  // read when opened
  }
  // Provisional, from the file's own errors: Settle may still turn Ok into Failed because of a
  // file it refers to.
  file.status = file.errors.empty() ? FileStatus::Ok : FileStatus::Failed;
  // Only the outermost check settles, since the edges between files are incomplete before then.
  if (--checking_ == 0) Settle();
}

void ContentLibrary::CheckAsset(ContentFile& file) {
  CheckContext ctx(*this, file);
  const Json& doc = *file.document;
  for (const auto& [key, value] : doc.items())
    if (key != "type" && key != "fields") {
      PathScope at(ctx, key);
      ctx.Error("unknown key " + Quote(key) + " of a data asset (it has type and fields)");
    }
  {
    PathScope at(ctx, "type");
    // Reading an absent key of a const document is undefined in this JSON library; the key exists
    // because Open chose the Asset kind by it.
    const Json& type = doc["type"];
    const TypeInfo* info = type.is_string() ? types_.Find(type.get_ref<const std::string&>()) : nullptr;
    if (!type.is_string()) ctx.Error("expected a type name, got " + DescribeJson(type));
    else if (!info) ctx.Error("unknown type " + Quote(type.get_ref<const std::string&>()));
    else if (info->kind != TypeKind::Asset) ctx.Error(info->name + " is not a data asset type");
    else if (info == types_.Of<AudioClip>())
      ctx.Error("AudioClip assets are sound files; refer to one as \"@sounds/jump.ogg\"");
    else if (info == types_.Of<Texture>())
      ctx.Error("Texture assets are PNG images; refer to one as \"@images/button.png\"");
    else if (info == types_.Of<Font>())
      ctx.Error("Font assets are TrueType files; refer to one as \"@fonts/DejaVuSans.ttf\"");
    else if (!info->createAsset && !info->build) ctx.Error(info->name + " is abstract; name a concrete data asset type");
  }
  // Without a type there are no known fields to read; the reason has been reported above.
  if (!file.assetType) return;
  if (const TypeInfo* description = file.assetType->description) {
    // The asset is made from the whole description, so it is tried out on a scratch copy.
    const size_t before = file.errors.size();
    const auto scratch = description->makeDefault();
    // Held outside the if so that the scope lasts until build: an error thrown there is then
    // placed at "/fields" too.
    std::optional<PathScope> at;
    if (doc.contains("fields")) {
      at.emplace(ctx, "fields");
      ReadFields(*description, scratch.get(), doc["fields"], ctx);
    }
    // Compares counts instead of testing for no errors, so an unknown key reported earlier does
    // not keep the build from being tried. Only errors from reading the fields do.
    if (file.errors.size() != before) return;
    try {
      // The asset made here is dropped; only whether build throws matters.
      file.assetType->build(scratch.get());
    } catch (const std::exception& e) {
      ctx.Error(e.what());
    }
  } else if (doc.contains("fields")) {
    PathScope at(ctx, "fields");
    // No asset exists yet to receive the values, hence the null target.
    ReadFields(*file.assetType, nullptr, doc["fields"], ctx);
  }
}

void ContentLibrary::CheckTree(ContentFile& file) {
  const bool isTemplate = file.kind == FileKind::Template;
  // The path stays on the stack while the tree is read, so a template that contains itself can be
  // noticed. Scenes are left off, since Refer does not accept a scene as a template.
  if (isTemplate) instanceStack_.push_back(file.path);
  TreeReader reader(*this, file);
  reader.Read();
  if (isTemplate) instanceStack_.pop_back();
}

void ContentLibrary::CheckManifest(ContentFile& file) {
  CheckContext ctx(*this, file);
  const Json& doc = *file.document;
  for (const auto& [key, value] : doc.items())
    if (key != "scenes") {
      PathScope at(ctx, key);
      ctx.Error("unknown key " + Quote(key) + " of the manifest (it has scenes)");
    }
  PathScope at(ctx, "scenes");
  // A missing key becomes a null value and gets the same message as a wrong type. The conditional
  // yields a copy, which the reference keeps alive.
  const Json& scenes = doc.contains("scenes") ? doc["scenes"] : Json();
  if (!scenes.is_array()) {
    ctx.Error("expected the list of scene paths in build order, got " + DescribeJson(scenes));
    return;
  }
  if (scenes.empty()) ctx.Error("the manifest lists no scenes; the game starts with the first one");
  std::vector<std::string> paths;
  std::unordered_map<std::string, std::string> names;
  for (size_t i = 0; i < scenes.size(); ++i) {
    PathScope item(ctx, std::to_string(i));
    if (!scenes[i].is_string()) {
      ctx.Error("expected a scene path, got " + DescribeJson(scenes[i]));
      continue;
    }
    const std::string& path = scenes[i].get_ref<const std::string&>();
    // Never is used so that problems inside one scene do not make the whole manifest fail. The
    // scene must still exist, be readable and be a scene; the second entry reports at "/scenes/1".
    if (!Refer(path, FileKind::Scene, CheckWhen::Never, file, JsonPath(ctx.Path()))) continue;
    // Tested before the names, because a path listed twice would also clash with its own name and
    // get a less fitting message.
    if (std::find(paths.begin(), paths.end(), path) != paths.end()) {
      ctx.Error("duplicate name: the scene " + Quote(path) + " is listed twice");
      continue;
    }
    // Scenes are known to the scene manager by their last segment, so "scenes/a/intro" and
    // "scenes/b/intro" clash although their paths differ.
    const auto [it, added] = names.emplace(SceneName(path), path);
    if (!added) {
      ctx.Error("duplicate name: " + Quote(path) + " and " + Quote(it->second) + " are both named " + Quote(it->first));
      continue;
    }
    paths.push_back(path);
  }
  // Any skipped entry has left an error, so when the list is taken over its indices match those in
  // the file.
  if (file.errors.empty()) manifest_ = std::move(paths);
}

void ContentLibrary::Settle() {
  // Checks of referred templates run here, so a template may refer to itself.
  ++checking_;
  // Checking a file may queue more files, so the loop runs until none are left.
  while (!waiting_.empty()) {
    ContentFile* next = waiting_.back();
    waiting_.pop_back();
    Check(*next);
  }
  // The raised count kept each Check in the loop from starting a Settle of its own.
  --checking_;
  // Repeats until a pass changes nothing, as failures move back one reference at a time. Take A
  // referring to B and B to C, with edges in that order and C failed: pass one fails B, pass two
  // fails A, pass three finds nothing. The reported flag uses each edge once, so this ends.
  for (bool changed = true; changed;) {
    changed = false;
    for (ContentEdge& edge : edges_) {
      if (edge.reported || edge.to->status != FileStatus::Failed) continue;
      edge.reported = true;
      edge.from->errors.push_back({edge.from->fileName, edge.location,
                                   Quote(edge.to->path) + " has problems (" + edge.to->fileName + ")"});
      edge.from->status = FileStatus::Failed;
      changed = true;
    }
  }
  for (auto& [path, file] : files_) Report(*file);
}

void ContentLibrary::Report(ContentFile& file) {
  // Loading a failed file again adds nothing more to Problems().
  if (file.reported || file.status != FileStatus::Failed) return;
  file.reported = true;
  for (const ContentError& e : file.errors) AddProblem(e);
}

bool ContentLibrary::Usable(ContentFile& file) {
  Check(file);
  return file.status == FileStatus::Ok;
}

// ---------------------------------------------------------------- assets and templates

ContentFile* ContentLibrary::Load(std::string_view path, FileKind kind) {
  // No referring file exists to hold this error, so it goes straight to the problem list, and
  // again on each call with the same bad path.
  if (const std::string why = ContentPathProblem(path); !why.empty()) {
    AddProblem({std::string(path), "/", why});
    return nullptr;
  }
  ContentFile& file = File(std::string(path));
  if (file.kind == FileKind::Broken) {
    Check(file);  // reports the file's own problems
    return nullptr;
  }
  // A missing file also ends up here, since its kind fits no wanted kind. A scene asked for as a
  // template gives "not a template but a scene".
  if (!Fits(file.kind, kind)) {
    AddProblem({file.fileName, "/",
                file.kind == FileKind::Missing
                    ? std::string("there is no such ") + FileKindName(kind)
                    : "not " + WithArticle(FileKindName(kind)) + " but " + WithArticle(FileKindName(file.kind))});
    return nullptr;
  }
  return Usable(file) ? &file : nullptr;
}

void ContentLibrary::AddProblem(ContentError problem) {
  // The line is made before the move below empties the problem.
  world_.Log().Error(problem.Line());
  problems_.push_back(std::move(problem));
}

Asset* ContentLibrary::FindAsset(std::string_view path) {
  ContentFile* file = Load(path, FileKind::Asset);
  return file ? &BuildAsset(*file) : nullptr;
}

// Expects a file that passed its check, so that its type is set and, for a JSON asset, its
// document too.
Asset& ContentLibrary::BuildAsset(ContentFile& file) {
  if (file.asset) return *file.asset;  // loaded (sound files when opened), or being loaded by a cycle of references
  const Json& doc = *file.document;
  if (const TypeInfo* description = file.assetType->description) {
    const auto filled = description->makeDefault();
    if (doc.contains("fields")) {
      BuildContext ctx(*this);
      ReadFields(*description, filled.get(), doc["fields"], ctx);
    }
    file.asset = file.assetType->build(filled.get());  // the check built it once already
    file.asset->SetPath(file.path);
    file.asset->SetWorld(world_);
  } else {
    // Stored before the fields are read, so a reference leading back here finds this same object
    // at the top instead of making another.
    file.asset = file.assetType->createAsset();
    file.asset->SetPath(file.path);
    file.asset->SetWorld(world_);
    if (doc.contains("fields")) {
      BuildContext ctx(*this);
      ReadFields(*file.assetType, file.assetType->fromTrackable(*file.asset), doc["fields"], ctx);
    }
  }
  Asset& asset = *file.asset;
  // A throwing hook is only logged: the asset stays in use, and the hook is not run again, since
  // later calls return the stored asset.
  try {
    asset.OnAfterLoad();
  } catch (const std::exception& e) {
    world_.Log().Error(file.assetType->name + ".OnAfterLoad: " + e.what(), file.path);
  }
  return asset;
}

const Template* ContentLibrary::FindTemplate(std::string_view path) {
  ContentFile* file = Load(path, FileKind::Template);
  // The template stays owned by the library; callers only borrow it.
  return file ? file->tree.get() : nullptr;
}

SceneObject& ContentLibrary::Instantiate(const Template& tmpl, Transform* parent) {
  // Null position and rotation leave the root where the template places it.
  return Build(tmpl, parent, nullptr, nullptr);
}

SceneObject& ContentLibrary::Instantiate(const Template& tmpl, Transform* parent, const Vec3& position,
                                         const Quat& rotation) {
  return Build(tmpl, parent, &position, &rotation);
}

SceneObject& ContentLibrary::Build(const Template& tmpl, Transform* parent, const Vec3* position, const Quat* rotation) {
  BuildContext ctx(*this);
  // The whole tree is built before any field is set, so a reference can point to an object that
  // comes later in the template.
  SceneObject& root = ctx.BuildObject(tmpl.Root(), parent);
  // Done after the root has its parent, because the position is a world position.
  if (position) root.GetTransform().SetPosition(*position);
  if (rotation) root.GetTransform().SetRotation(*rotation);
  ctx.SetFields();
  // Last, so that code run on awakening sees the objects placed and their fields filled.
  world_.Awaken(root);
  return root;
}

SceneObject& ContentLibrary::Copy(SceneObject& source, Transform* parent) {
  ObjectCopier copier(world_, types_);
  SceneObject& root = copier.Copy(source, parent);
  world_.Awaken(root);
  return root;
}

// ---------------------------------------------------------------- scenes

bool ContentLibrary::LoadManifest() {
  if (!Load(kManifest, FileKind::Manifest)) return false;
  // Names and paths are passed in the same order, so the index the scene manager hands back picks
  // the right path from manifest_: "scenes/game" is registered as "game" at its own index. The
  // callback holds this library by pointer, so the library must still exist when a scene is built.
  world_.Scenes().SetManifest(
      [&] {
        std::vector<std::string> names;
        for (const std::string& path : manifest_) names.push_back(SceneName(path));
        return names;
      }(),
      [this](class World&, int index, Scene&) { return BuildScene(manifest_.at(index)); });
  return true;
}

bool ContentLibrary::BuildScene(std::string_view path) {
  ContentFile* file = Load(path, FileKind::Scene);
  if (!file) return false;
  BuildContext ctx(*this);
  std::vector<SceneObject*> roots;
  // The children of the tree's root are the scene's top-level objects; the root itself is not
  // built. All of them exist before SetFields, so one can refer to another, and none awakens until
  // all fields are set.
  for (const auto& node : file->tree->Root().children) roots.push_back(&ctx.BuildObject(*node, nullptr));
  ctx.SetFields();
  for (SceneObject* root : roots) world_.Awaken(*root);
  return true;
}

// ---------------------------------------------------------------- the whole pack

void ContentLibrary::ListPack(const std::string& folder, std::vector<std::string>& paths,
                              std::vector<ContentError>& out) const {
  const DirectoryListing listing = fileSystem_.List(JoinPath(directory_, folder));
  // A failed listing is noted, and the entries that did arrive are still used.
  if (!listing.failure.empty()) out.push_back({folder.empty() ? "." : folder, "/", listing.failure});
  for (const DirectoryEntry& entry : listing.entries) {
    std::string rel = JoinPath(folder, entry.name);
    if (entry.kind == EntryKind::Directory) {
      ListPack(rel, paths, out);
    } else if (IsMediaPath(rel)) {
      paths.push_back(std::move(rel));
    } else if (rel.ends_with(".json")) {
      // Cuts the 5 characters of ".json", so "scenes/game.json" becomes the content path
      // "scenes/game". By the same step "images/a.png.json" becomes "images/a.png", which is the
      // case handled next.
      rel.resize(rel.size() - 5);
      // Such a path names the media file instead, so nothing can refer to this file.
      if (IsMediaPath(rel))
        out.push_back({rel + ".json", "/",
                       "the name ends like " + WithArticle(FileKindName(MediaKindOf(rel))) + "'s, so \"@" + rel +
                           "\" names the " + (IsSoundPath(rel) ? "sound" : FileKindName(MediaKindOf(rel))) + " " +
                           rel + "; rename the file"});
      else
        paths.push_back(std::move(rel));
    }
  }
}

std::vector<ContentError> ContentLibrary::ValidatePack() {
  validating_ = true;
  // Clears the flag on each way out, including the early return and an exception.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{validating_};
  std::vector<ContentError> out;
  if (!fileSystem_.List(directory_).exists) {
    out.push_back({directory_, "/", "the content directory does not exist"});
    return out;
  }
  std::vector<std::string> paths;
  ListPack({}, paths, out);
  // Makes the order of the checks independent of the order in which the file system lists entries.
  std::sort(paths.begin(), paths.end());

  // Paths that differ only in letter case name one file on some systems.
  std::unordered_map<std::string, std::string> folded;
  std::vector<ContentError> caseClashes;
  // "Scenes/Game" and "scenes/game" both fold to "scenes/game"; the second in sorted order is
  // reported against the first.
  for (const std::string& path : paths) {
    std::string key = path;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto [it, added] = folded.emplace(key, path);
    if (!added)
      caseClashes.push_back({ContentFileName(path), "/",
                             "duplicate name: the same path as " + ContentFileName(it->second) +
                                 " apart from letter case"});
  }
  for (const std::string& path : paths) {
    if (!ContentPathProblem(path).empty()) continue;  // a name no reference could reach
    Check(File(path));
  }
  // The manifest may have no entry at all, or one that was opened and found missing; both count as
  // absent.
  if (!files_.count(kManifest) || files_.at(kManifest)->kind == FileKind::Missing)
    out.push_back({std::string(kManifest) + ".json", "/", "the content directory has no manifest"});
  // What play would refuse only once an asset is loaded: every asset that checked clean is
  // loaded here, as play would, and its type's checks run on it.
  std::vector<ContentError> refused;
  // A load may open further files and so add to the map; inserting into a std::map leaves the
  // running iteration valid.
  for (const auto& [path, file] : files_) {
    if (file->kind != FileKind::Asset || file->status != FileStatus::Ok || !file->assetType) continue;
    Asset* asset = FindAsset(path);
    if (!asset) continue;
    // Goes up through the base types as well, so a check declared on a base also runs for types
    // derived from it. An empty reason means the check passed.
    for (const TypeInfo* t = file->assetType; t; t = t->base) {
      if (!t->check) continue;
      const auto [field, reason] = t->check(t->fromTrackable(*asset));
      if (!reason.empty()) refused.push_back({file->fileName, "/fields/" + field, reason});
    }
  }
  out.insert(out.end(), refused.begin(), refused.end());
  // Errors are taken from the files, not from Problems(), so earlier loads cannot repeat them
  // here. The map gives path order.
  for (const auto& [path, file] : files_)
    if (file->kind != FileKind::Missing) out.insert(out.end(), file->errors.begin(), file->errors.end());
  out.insert(out.end(), caseClashes.begin(), caseClashes.end());
  return out;
}

}  // namespace engine
