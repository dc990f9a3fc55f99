// `play`: a headless session of the game from a content pack, with a scripted human player, told
// on standard output. The desktop game plays it when there is no display to open a window on.
#pragma once

#include <string>

#include "platform/storage/user_paths.h"

namespace engine {
class TypeRegistry;
}

struct PlayOptions {
  std::string contentDir = "content";
  double seconds = 20.0;  // of game time
};

// Exit status: 0 after a clean run, 1 when the content has problems, the game never reached its
// session, or the game logged an error. User files go where `environment` puts them.
int RunPlay(const engine::TypeRegistry& types, const platform::Environment& environment, const PlayOptions& options);
