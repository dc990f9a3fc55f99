// The content library's record of one content file: what kind it is, how far it has been
// checked, its problems, and what has been built from it. Internal to engine/content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/content_error.h"
#include "engine/content/field_info.h"
#include "engine/content/template.h"

namespace engine {

struct TypeInfo;

enum class FileKind {
  Missing,   // no such file
  Broken,    // unreadable, not JSON, not an object, or outside the content directory
  Other,     // a JSON object of another system (a localization table, say)
  Asset,     // {"type": ..., "fields": {...}}
  Template,  // {"root": {...}}
  Scene,     // {"objects": [...]}
  Manifest,  // manifest.json: {"scenes": [...]}
  Sound,     // a WAV or Ogg Vorbis file, its headers read when opened: a data asset of type AudioClip
  Image,     // a PNG file, decoded when opened: a data asset of type Texture
  Font,      // a TrueType file, read when opened: a data asset of type Font
};
const char* FileKindName(FileKind kind);

enum class CheckWhen { Now, Later, Never };

enum class FileStatus { Unchecked, Checking, Ok, Failed };

struct ContentFile {
  std::string path;      // content path without extension
  std::string fileName;  // path + ".json" (a sound file: path), as problems name it
  FileKind kind = FileKind::Missing;
  FileStatus status = FileStatus::Unchecked;
  std::vector<ContentError> errors;
  std::shared_ptr<const Json> document;
  const TypeInfo* assetType = nullptr;  // a data asset's registered type, when it has one
  std::unique_ptr<Asset> asset;         // set from the start of its build
  std::unique_ptr<Template> tree;       // templates and scenes
  // Files in the longest chain of references checked at once (asset fields, template
  // instances) that starts here, this one included; building follows the same chain.
  int chain = 1;
  bool reported = false;
};

// `from` refers to `to` at `location`: if `to` fails, so does `from`.
struct ContentEdge {
  ContentFile* from;
  ContentFile* to;
  std::string location;
  bool reported = false;
};

}  // namespace engine
