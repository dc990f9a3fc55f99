// `play`: a headless session of the game from a content pack, with a scripted human player, told
// on standard output from the start-up to the end of the session (or until its time is up); the
// same seed tells the same session. The desktop game plays it when there is no display to open a
// window on.
#pragma once

#include <cstdint>
#include <string>

#include "app/autoplay/player_policy.h"
#include "platform/storage/user_paths.h"

namespace engine {
class TypeRegistry;
}

struct PlayOptions {
  std::string contentDir = "content";
  // Most game time to play; a session ends well before.
  double seconds = 900.0;
  uint64_t seed = 1;
  // Typed into the main screen's nickname field when not empty.
  std::string nickname{};
  // How the scripted player races.
  autoplay::PolicySpec player{};
};

// Exit status: 0 after a clean run, 1 when the content has problems, the game never reached its
// session, or the game logged an error. User files go where `environment` puts them.
int RunPlay(const engine::TypeRegistry& types, const platform::Environment& environment, const PlayOptions& options);
