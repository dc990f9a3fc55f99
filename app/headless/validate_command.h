// The `validate` command of the headless runtime:
//   validate [DIR]     checks every file of the content pack at DIR (default "content", relative
//                      to the working directory) and prints each problem on a line of its own
//                      as "file: json/path: reason"; exit status 1 when there is any, else 0.
//                      Unlike start-up, which reads sounds and images from their headers, it
//                      decodes each of them whole, so corrupt audio or pixels are problems too.
//   validate --types   prints the type registry, one JSON object a line; exit status 0.
// Wrong arguments print the usage to standard error; exit status 2.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/content_error.h"

namespace engine {
class FileSystem;
class TypeRegistry;
}  // namespace engine

// What a front end checks beyond the content library before it starts: problems of the pack at
// `dir`, read through `files`.
using PackCheck = std::function<std::vector<engine::ContentError>(const engine::FileSystem& files, const std::string& dir)>;

// `argv[0]` is the command name ("validate"); the arguments follow it. `extra` runs after the
// library's own checks, so a pack that validates has passed everything `play` checks.
int RunValidate(const engine::TypeRegistry& types, int argc, char** argv, const PackCheck& extra = {});

// The game's flag atlas (flags/flag_atlas.json and its image), which play loads before it starts.
std::vector<engine::ContentError> CheckFlagAtlas(const engine::FileSystem& files, const std::string& dir);

