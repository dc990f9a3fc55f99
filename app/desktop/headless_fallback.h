// `hoprace play` without a display to open a window on: the same run in the terminal, headless,
// with the options the player gave. A picture of the last frame cannot be made there, so a run
// that asks for one fails rather than pass without it.
#pragma once

#include <cstdint>
#include <string>

#include "app/desktop/desktop_options.h"
#include "app/headless/play_command.h"
#include "app/headless/run_command.h"
#include "platform/storage/user_paths.h"

namespace engine {
class TypeRegistry;
}

// The headless session for `options`: its content, `seed`, and with `frames` as much game time
// as that many window frames.
PlayOptions HeadlessPlayOptions(const DesktopOptions& options, uint64_t seed);

// The headless run of `options.script`, with its content and `seed`.
RunOptions HeadlessRunOptions(const DesktopOptions& options, uint64_t seed);

// Says in one line why there is no window (`why`) and what is played instead, with its seed,
// then plays it. The exit status is RunDesktop's.
int PlayWithoutDisplay(const engine::TypeRegistry& types, const platform::Environment& environment,
                       const DesktopOptions& options, uint64_t seed, const std::string& why);
