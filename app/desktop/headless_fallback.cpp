/*
 * Translates the window's options into those of the two headless commands and runs one of them,
 * the scenario when there is a script and a play session otherwise. The seed comes as its own
 * argument because the one in the options may be unset.
 */
#include "app/desktop/headless_fallback.h"

#include <cstdio>

#include "app/frontend/frontend_loop.h"

PlayOptions HeadlessPlayOptions(const DesktopOptions& options, uint64_t seed) {
  PlayOptions play;
  play.contentDir = options.contentDir.string();
  play.seed = seed;
  // 120 frames of 1/60 s become 2 seconds of game time; without a frame count PlayOptions keeps
  // its own default.
  if (options.frames) play.seconds = *options.frames * static_cast<double>(frontend::FrontendLoop::kStep);
  return play;
}

RunOptions HeadlessRunOptions(const DesktopOptions& options, uint64_t seed) {
  RunOptions run;
  run.script = options.script ? options.script->string() : std::string();
  run.contentDir = options.contentDir.string();
  run.seed = seed;
  return run;
}

int PlayWithoutDisplay(const engine::TypeRegistry& types, const platform::Environment& environment,
                       const DesktopOptions& options, uint64_t seed, const std::string& why) {
  if (options.screenshot) {
    std::printf("hoprace: %s: --screenshot needs a window to draw in, so %s is not written\n", why.c_str(),
                options.screenshot->string().c_str());
    return 1;
  }
  std::printf("hoprace: %s: %s (seed %llu) in the terminal instead\n", why.c_str(),
              options.script ? "following the script headless" : "playing a headless session",
              static_cast<unsigned long long>(seed));
  // Pushes the line out before the run begins, even when standard output is a buffered pipe or
  // file.
  std::fflush(stdout);
  if (options.script) return RunScenario(types, HeadlessRunOptions(options, seed));
  return RunPlay(types, environment, HeadlessPlayOptions(options, seed));
}
