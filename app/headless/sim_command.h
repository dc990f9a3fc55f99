// `sim`: designer balance simulations. Plays N whole sessions headless, each from a fresh user
// directory at the given level and with a seed of its own (seed × 1000 + the session's number),
// through the UI with the human player driven by a policy, and tells each session in a line and
// all of them in a closing table (and as JSON with --json). The same arguments give the same
// output, byte for byte.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/autoplay/player_policy.h"

namespace engine {
class TypeRegistry;
}

struct SimOptions {
  int sessions = 10;
  // The number of the first session: `--first 11 --sessions 1` plays session 11 (seed × 1000 +
  // 11) alone, as it played among the others.
  int first = 1;
  int level = 0;
  uint64_t seed = 1;
  autoplay::PolicySpec player;
  std::string contentDir = "content";
  std::optional<std::string> json;
};

// Reads the arguments after `sim`; nullopt (with the reason on standard error) when they are
// not usable.
std::optional<SimOptions> ParseSimArguments(int argc, char** argv);

// Exit status: 0 when every session ended cleanly, 1 otherwise (or when the JSON file cannot be
// written). The table goes to `out`.
int RunSim(const engine::TypeRegistry& types, const SimOptions& options, std::FILE* out);
