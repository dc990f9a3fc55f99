/*
 * Checks the references a content file makes and files each problem in file_.errors instead of
 * throwing, so reading can go on and find more. References to assets and templates go through the
 * library's Refer, which gets file_ and the JSON path so that a target's failure can fail this
 * file too. ResolveMixerGroup builds on ResolveAsset and then loads the mixer, since group names
 * are looked up in the built asset.
 */
#include "engine/content/check_context.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/content/content_file.h"
#include "engine/content/content_library.h"
#include "engine/content/content_path.h"
#include "engine/content/type_registry.h"
#include "engine/files/file_system.h"
#include "engine/content/quote.h"

namespace engine {

CheckContext::CheckContext(ContentLibrary& library, ContentFile& file)
    : ReadContext(library.Types()), library_(library), file_(file) {}

void CheckContext::Error(std::string reason) { ErrorAt(Path(), std::move(reason)); }

void CheckContext::ErrorAt(const std::vector<std::string>& path, std::string reason) {
  file_.errors.push_back({file_.fileName, JsonPath(path), std::move(reason)});
}

const TypeInfo* CheckContext::ResolveAsset(std::string_view path, const TypeInfo* expected, Asset** asset) {
  *asset = nullptr;
  // expected is tested for null first: Of can give null for an unregistered type, which a field
  // with no expected type would then match. The extension is tested before Refer, so a wrong one
  // gets a message with an example.
  if (expected && expected == Types().Of<AudioClip>() && !IsSoundPath(path)) {
    Error("expected a sound file with its extension, such as \"@sounds/jump.ogg\", got " + Quote(std::string("@").append(path)));
    return nullptr;
  }
  if (expected && expected == Types().Of<Texture>() && !IsImagePath(path)) {
    Error("expected a PNG image with its extension, such as \"@images/button.png\", got \"@" + std::string(path) + "\"");
    return nullptr;
  }
  if (expected && expected == Types().Of<Font>() && !IsFontPath(path)) {
    Error("expected a TrueType file with its extension, such as \"@fonts/DejaVuSans.ttf\", got \"@" + std::string(path) +
          "\"");
    return nullptr;
  }
  // The target is checked at once, because the lines below read its assetType and status.
  ContentFile* target = library_.Refer(path, FileKind::Asset, CheckWhen::Now, file_, JsonPath(Path()));
  if (!target) return nullptr;
  if (!target->assetType) {
    Error("the asset " + Quote(target->path) + " has problems");
    return nullptr;
  }
  if (expected && !target->assetType->IsA(*expected)) {
    Error(Quote(target->path) + " is a " + target->assetType->name + ", which does not fit the field's " +
          expected->name);
    return nullptr;
  }
  // Validation loads every asset anyway: there, range checks of a field that holds its number
  // in a shared variable see the variable. Only an asset that refers to nothing is loaded this
  // early, so loading never goes deeper than checking did.
  if (library_.validating_ && target->status == FileStatus::Ok && target->chain == 1)
    *asset = &library_.BuildAsset(*target);
  return target->assetType;
}

void CheckContext::RequireFile(const std::string& fileName) {
  // A limit of nothing opens the file without reading it.
  const FileContents found =
      library_.fileSystem_.Read(JoinPath(library_.directory_, fileName), 0, library_.directory_);
  // TooLarge also proves the file is there, since any file with content exceeds a limit of 0.
  if (found.Ok() || found.status == ReadStatus::TooLarge) return;
  if (found.status == ReadStatus::Missing) Error("the file " + Quote(fileName) + " is not in the content pack");
  else Error(Quote(fileName) + ": " + found.reason);
}

AudioMixerGroup* CheckContext::ResolveMixerGroup(std::string_view mixerPath, std::string_view group) {
  const TypeInfo* mixerType = Types().Of<AudioMixer>();
  if (!mixerType) {
    Error("the type AudioMixer is not registered");
    return nullptr;
  }
  Asset* unused = nullptr;
  // Refuses an asset that is not an AudioMixer, which the static_cast below relies on.
  if (!ResolveAsset(mixerPath, mixerType, &unused)) return nullptr;
  ContentFile& file = library_.File(std::string(mixerPath));
  if (file.status != FileStatus::Ok) return nullptr;  // its problems fail this file through the reference
  // Reached only with status Ok: building throws on a content problem, so a mixer that failed or
  // is still being checked must not get here.
  const auto& mixer = static_cast<const AudioMixer&>(library_.BuildAsset(file));
  if (AudioMixerGroup* found = mixer.FindGroup(group)) return found;
  std::string names;
  // Groups Music and Effects give "Music, Effects": the separator is added only once names holds
  // something.
  for (const auto& g : mixer.Groups()) names += (names.empty() ? "" : ", ") + g->Name();
  Error("the mixer " + Quote(file.path) + " has no group " + Quote(group) + " (it has " + names + ")");
  return nullptr;
}

const Template* CheckContext::ResolveTemplate(std::string_view path) {
  // Checked once this file is done: a template may hold a reference to itself.
  ContentFile* target = library_.Refer(path, FileKind::Template, CheckWhen::Later, file_, JsonPath(Path()));
  // The target may still be unchecked, so a tree returned here is no proof that the template is
  // good, and it may be null.
  return target ? target->tree.get() : nullptr;
}

void CheckContext::ResolveInTree(std::string_view, const TypeInfo*, bool, std::function<void(Trackable&)>) {
  Error("a data asset cannot refer to objects of a scene or template");
}

}  // namespace engine
