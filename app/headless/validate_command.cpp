/*
 * Checks a content pack and prints one line for each problem, or lists the known types.
 * RunValidate first lets the content library check the pack, then decodes the sounds and images
 * that the library had no complaint about, then runs the caller's extra check. The three sets of
 * findings are joined in that order, and the exit status depends on whether the joined list is
 * empty.
 */
#include "app/headless/validate_command.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/content/content_library.h"
#include "engine/content/content_path.h"
#include "engine/content/type_report.h"
#include "engine/core/world.h"
#include "engine/files/file_system.h"
#include "engine/render/image_decoder.h"
#include "platform/storage/disk_file_system.h"
#include "sdk/geo/flag_atlas.h"

// Takes the arguments and gives the result that RunValidate expects of its `extra` check. Loading
// stops at the first FlagAtlasError, so the list has one entry at most.
std::vector<engine::ContentError> CheckFlagAtlas(const engine::FileSystem& files, const std::string& dir) {
  try {
    sdk::FlagAtlas::Load(files, engine::JoinPath(dir, sdk::kFlagAtlasIndexPath));
  } catch (const sdk::FlagAtlasError& e) {
    // The error names the file by its path on disk, the problem line by its place in the pack.
    std::string reason = e.what();
    // Rebuilt exactly as the path passed to Load; a reason that does not start with it is kept
    // whole.
    const std::string prefix = engine::JoinPath(dir, sdk::kFlagAtlasIndexPath) + ": ";
    if (reason.starts_with(prefix)) reason.erase(0, prefix.size());
    return {{std::string(sdk::kFlagAtlasIndexPath), "/", reason}};
  }
  return {};
}

namespace {

// The decoders' errors start with the file; a problem line names it in its own column.
std::string WithoutFile(std::string reason, const std::string& file) {
  // With the file "a/b.png", "a/b.png: bad header" becomes "bad header"; the 2 covers the colon
  // and the space.
  if (reason.starts_with(file + ": ")) reason.erase(0, file.size() + 2);
  return reason;
}

// Walks the folders depth first and collects paths relative to the pack, the form in which
// CheckMediaDecodes compares them with the files already reported. Files of other kinds are
// skipped.
void ListSoundsAndImages(const engine::FileSystem& files, const std::string& dir, const std::string& folder,
                         std::vector<std::string>& out) {
  // A folder that cannot be listed is the library's problem line already.
  for (const engine::DirectoryEntry& entry : files.List(engine::JoinPath(dir, folder)).entries) {
    std::string rel = engine::JoinPath(folder, entry.name);
    if (entry.kind == engine::EntryKind::Directory) ListSoundsAndImages(files, dir, rel, out);
    else if (engine::IsSoundPath(rel) || engine::IsImagePath(rel)) out.push_back(std::move(rel));
  }
}

// Every sound and PNG image of the pack decoded whole; `known` files already have their problem
// line, so none is named twice.
std::vector<engine::ContentError> CheckMediaDecodes(const engine::FileSystem& files, const std::string& dir,
                                                    const std::vector<engine::ContentError>& known) {
  std::vector<std::string> media;
  ListSoundsAndImages(files, dir, "", media);
  std::vector<engine::ContentError> problems;
  for (const std::string& file : media) {
    const bool reported = std::any_of(known.begin(), known.end(), [&](const engine::ContentError& e) { return e.file == file; });
    if (reported) continue;
    const engine::FileContents read =
        files.Read(engine::JoinPath(dir, file), engine::ContentLibrary::kMaxMediaBytes, dir);
    if (!read.Ok()) continue;  // the library's check names every file it could not read
    // Only a view of `read.bytes`, so `read` has to live until the decoding below is over.
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(read.bytes.data()), read.bytes.size());
    try {
      // The decoded results are thrown away; what counts is whether decoding throws. A sound is
      // asked for its samples as well, so that the check does not end at creating the clip.
      if (engine::IsImagePath(file)) engine::DecodePng(bytes, file);
      else engine::AudioClip::FromMemory(file, file, bytes)->Int16Samples();
    } catch (const engine::AudioClipError& e) {
      problems.push_back({file, "/", WithoutFile(e.what(), file)});
    } catch (const engine::ImageError& e) {
      problems.push_back({file, "/", WithoutFile(e.what(), file)});
    }
  }
  return problems;
}

}  // namespace

int RunValidate(const engine::TypeRegistry& types, int argc, char** argv, const PackCheck& extra) {
  // argv[0] is the command's own name, so one argument at most may follow. Anything else starting
  // with a dash is refused, not taken as a directory; a folder called "-x" can be given as "./-x".
  if (argc > 2 || (argc == 2 && std::string_view(argv[1]).starts_with("-") && std::string_view(argv[1]) != "--types")) {
    std::fprintf(stderr, "usage: validate [DIR] | validate --types\n");
    return 2;
  }
  // Answered before a world or library is made, so it needs no pack.
  if (argc == 2 && std::string_view(argv[1]) == "--types") {
    for (const std::string& line : engine::DescribeTypes(types)) std::printf("%s\n", line.c_str());
    return 0;
  }
  engine::World world(engine::WorldOptions{&types});
  platform::DiskFileSystem files;
  const std::string dir = argc == 2 ? argv[1] : "content";
  engine::ContentLibrary library(world, types, files, dir);
  auto problems = library.ValidatePack();
  // Gets the library's findings so that a file already reported is not decoded and named again.
  const std::vector<engine::ContentError> undecodable = CheckMediaDecodes(files, dir, problems);
  problems.insert(problems.end(), undecodable.begin(), undecodable.end());
  if (extra) {
    const std::vector<engine::ContentError> more = extra(files, dir);
    problems.insert(problems.end(), more.begin(), more.end());
  }
  for (const engine::ContentError& problem : problems) std::printf("%s\n", problem.Line().c_str());
  std::fflush(stdout);
  // Status 1 means problems in the pack, which a script can tell from the 2 for wrong usage.
  return problems.empty() ? 0 : 1;
}
