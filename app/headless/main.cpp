// The headless runtime: `play` (a session of the game told as text, until the window front end
// exists), `run` (a scenario script), `sim` (balance simulations) and
// `validate`.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/startup/all_types.h"
#include "app/headless/play_command.h"
#include "app/headless/run_command.h"
#include "app/headless/sim_command.h"
#include "app/headless/validate_command.h"
#include "app/headless/whole_number.h"
#include "engine/content/type_registry.h"
#include "platform/storage/user_paths.h"

namespace {

// The 2 goes straight back as the exit status, the same value the argument checks below return, so
// a bad command line differs from a session that failed with 1.
int Usage() {
  std::fprintf(stderr,
               "usage: hoprace-headless play [--seconds N] [--seed N] [--nickname NAME] [--player POLICY]"
               " | run --script FILE [--content DIR] [--seed N] [--home DIR]"
               " | sim [--sessions N] [--level L] [--seed S] [--player POLICY] [--content DIR] [--json FILE]"
               " | validate [DIR] | validate --types\n");
  return 2;
}

// argv[0] is the word `play` itself, so reading starts at 1. An option that stands last without
// its value fails the `i + 1 < argc` test and falls through to the unknown-argument branch. When
// an option is repeated, the later value wins.
int Play(int argc, char** argv) {
  PlayOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      char* end = nullptr;
      options.seconds = std::strtod(argv[++i], &end);
      // `!(x > 0.0)` also refuses NaN, which strtod reads from "nan" and which `x <= 0.0` would
      // let through. "10s" leaves `end` on the s, an empty text gives 0, and 3600 itself is
      // accepted.
      if (*end != '\0' || !(options.seconds > 0.0) || options.seconds > 3600.0) {
        std::fprintf(stderr, "play: --seconds takes a number of seconds from 0 to 3600, not '%s'\n", argv[i]);
        return 2;
      }
    } else if (arg == "--seed" && i + 1 < argc) {
      // `++i` steps onto the value, so argv[i] in the message below is the refused text and not
      // the option's name.
      const std::optional<uint64_t> seed = WholeNumber(argv[++i], 0, UINT64_MAX);
      if (!seed) {
        std::fprintf(stderr, "play: --seed takes a whole number from 0 to %llu, not '%s'\n",
                     static_cast<unsigned long long>(UINT64_MAX), argv[i]);
        return 2;
      }
      options.seed = *seed;
    } else if (arg == "--player" && i + 1 < argc) {
      try {
        // ParsePolicy refuses a text by throwing, which is turned here into a message and status 2
        // like the other bad values.
        options.player = autoplay::ParsePolicy(argv[++i]);
      } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "play: --player: %s\n", e.what());
        return 2;
      }
    } else if (arg == "--nickname" && i + 1 < argc) {
      options.nickname = argv[++i];
      // An empty nickname in the options means that the field is left alone, so an empty value
      // given here would otherwise be ignored without a word.
      if (options.nickname.empty()) {
        std::fprintf(stderr, "play: --nickname takes a name to type, not an empty text\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "play: unknown argument '%s'\n", argv[i]);
      return Usage();
    }
  }
  engine::TypeRegistry types;
  RegisterAllTypes(types);
  return RunPlay(types, platform::ProcessEnvironment(), options);
}

// Each command gets the arguments shifted by one, so its own name takes the place of argv[0]:
// `hoprace-headless sim --seed 3` arrives with argc 4, and the sim parser sees 3 with "sim" first.
int Run(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "play") return Play(argc - 1, argv + 1);
  if (command == "run") {
    const std::optional<RunOptions> options = ParseRunArguments(argc - 1, argv + 1);
    if (!options) return 2;
    engine::TypeRegistry types;
    RegisterAllTypes(types);
    return RunScenario(types, *options);
  }
  if (command == "sim") {
    const std::optional<SimOptions> options = ParseSimArguments(argc - 1, argv + 1);
    if (!options) return 2;
    engine::TypeRegistry types;
    RegisterAllTypes(types);
    return RunSim(types, *options, stdout);
  }
  if (command == "validate") {
    engine::TypeRegistry types;
    RegisterAllTypes(types);
    return RunValidate(types, argc - 1, argv + 1, CheckFlagAtlas);
  }
  return Usage();
}

}  // namespace

// What a command printed is its result: output lost to a closed or full standard output is a
// failure, not a success.
int main(int argc, char** argv) {
  const int status = Run(argc, argv);
  // Printed text may still sit in the buffer, so only the flush shows whether it could be written.
  // ferror adds a failure from an earlier write, which a last flush with nothing left to do would
  // not report.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "hoprace-headless: standard output could not be written: %s\n",
                 errno ? std::strerror(errno) : "write error");
    // A status that already tells of a failure is kept; only a 0 becomes 1.
    return status == 0 ? 1 : status;
  }
  return status;
}
