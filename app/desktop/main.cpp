// The desktop game: `hoprace play [--content DIR] [--seed N] [--frames N --screenshot FILE]
// [--script FILE]` opens the game in a window.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "app/desktop/desktop_game.h"
#include "app/desktop/desktop_options.h"
#include "app/startup/all_types.h"
#include "engine/content/type_registry.h"
#include "platform/storage/user_paths.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: hoprace play [--content DIR] [--seed N] [--frames N [--screenshot FILE.png]] [--script FILE]\n");
  return 2;
}

// The check on argc also keeps the span's length from going below zero, as argv + 2 skips the
// program name and the command.
int Run(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]) != "play") return Usage();
  DesktopOptions options;
  std::string error;
  if (!ParseDesktopOptions(std::span<const char* const>(argv + 2, static_cast<size_t>(argc - 2)), options, error)) {
    std::fprintf(stderr, "hoprace play: %s\n", error.c_str());
    return Usage();
  }
  // Must live until RunDesktop returns, because the game holds it by reference.
  engine::TypeRegistry types;
  RegisterAllTypes(types);
  return RunDesktop(types, platform::ProcessEnvironment(), options);
}

}  // namespace

int main(int argc, char** argv) {
  const int status = Run(argc, argv);
  // Output is buffered, so a full disk may show only at this flush; ferror catches a write that
  // failed earlier. Either turns a status of 0 into 1, while a failure already reported keeps its
  // own status.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "hoprace: standard output could not be written: %s\n", errno ? std::strerror(errno) : "write error");
    return status == 0 ? 1 : status;
  }
  return status;
}
