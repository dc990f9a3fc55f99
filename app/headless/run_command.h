// `run`: follows a scenario script (docs/app/scenario.md) against a content pack, headless on
// the virtual clock, from a fresh user directory unless one is given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class TypeRegistry;
}

struct RunOptions {
  std::string script;
  std::string contentDir = "content";
  std::optional<uint64_t> seed;  // else the script's, else 1
  std::optional<std::string> home;  // kept; otherwise a scratch directory, removed at the end
};

// Reads the arguments after `run`; nullopt (with the reason on standard error) when they are
// not usable.
std::optional<RunOptions> ParseRunArguments(int argc, char** argv);

// Exit status: 0 when every expectation held, 1 with the failed step, 2 for a script that
// cannot be read (its reason and the step's place on standard error).
int RunScenario(const engine::TypeRegistry& types, const RunOptions& options);
