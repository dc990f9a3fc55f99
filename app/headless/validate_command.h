// The `validate` command of the headless runtime:
//   validate [DIR]     checks every file of the content pack at DIR (default "content", relative
//                      to the working directory) and prints each problem on a line of its own
//                      as "file: json/path: reason"; exit status 1 when there is any, else 0.
//   validate --types   prints the type registry, one JSON object a line; exit status 0.
// Wrong arguments print the usage to standard error; exit status 2.
#pragma once

namespace engine {
class TypeRegistry;
}

// `argv[0]` is the command name ("validate"); the arguments follow it.
int RunValidate(const engine::TypeRegistry& types, int argc, char** argv);
