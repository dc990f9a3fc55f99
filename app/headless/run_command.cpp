/*
 * Parses the arguments of a scenario run and drives the script against a headless game. The script
 * is loaded before a user directory is made, so an unreadable one leaves nothing behind. After
 * that the runner and the game take turns, one step and one frame, until the runner has its exit
 * status.
 */
#include "app/headless/run_command.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "app/headless/headless_game.h"
#include "app/headless/scratch_home.h"
#include "app/headless/whole_number.h"
#include "app/scenario/scenario_runner.h"
#include "app/scenario/scenario_script.h"
#include "platform/storage/disk_file_system.h"

std::optional<RunOptions> ParseRunArguments(int argc, char** argv) {
  RunOptions options;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--script" && hasValue) {
      options.script = argv[++i];
      haveScript = true;
    } else if (arg == "--content" && hasValue) {
      options.contentDir = argv[++i];
    } else if (arg == "--home" && hasValue) {
      options.home = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      const auto seed = WholeNumber(argv[++i], 0, UINT64_MAX);
      if (!seed) {
        std::fprintf(stderr, "run: --seed takes a whole number, not '%s'\n", argv[i]);
        return std::nullopt;
      }
      options.seed = *seed;
    } else {
      // A last argument that starts with `--` is told as lacking its value; other arguments are
      // unknown.
      std::fprintf(stderr, "run: %s '%s'\nusage: run --script FILE [--content DIR] [--seed N] [--home DIR]\n",
                   hasValue || !arg.starts_with("--") ? "unknown argument" : "no value after", argv[i]);
      return std::nullopt;
    }
  }
  if (!haveScript) {
    std::fprintf(stderr, "run: a script is needed: run --script FILE [--content DIR] [--seed N] [--home DIR]\n");
    return std::nullopt;
  }
  return options;
}

int RunScenario(const engine::TypeRegistry& types, const RunOptions& options) {
  platform::DiskFileSystem files;
  scenario::ScenarioScript script;
  try {
    script = scenario::LoadScenario(files, options.script);
  } catch (const scenario::ScenarioError& e) {
    std::fprintf(stderr, "run: %s\n", e.what());
    return 2;
  }
  // Declared before the game, so the game is destroyed first and the directory is removed after
  // it.
  std::unique_ptr<ScratchHome> scratch;
  try {
    if (!options.home) scratch = std::make_unique<ScratchHome>();
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "run: %s\n", e.what());
    return 1;
  }
  // Read before the script is moved into the runner; the game and the runner get the same seed.
  const uint64_t seed = options.seed.value_or(script.seed.value_or(1));
  // No scratch directory means that a home was given, so the dereference has a value.
  HeadlessGame game(types, options.contentDir, scratch ? scratch->Dir() : std::filesystem::path(*options.home), seed);
  scenario::ScenarioRunner runner(std::move(script), game, seed,
                                  [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  while (true) {
    runner.Step();
    // Tested between step and frame, so no frame runs after the last step.
    if (runner.Finished()) break;
    game.Frame();
  }
  return runner.ExitStatus();
}
