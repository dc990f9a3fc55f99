/*
 * Reads the arguments in flag and value pairs, stopping at the first mistake with a one-line
 * message. The value is the argument after the flag, whatever it looks like, so "--flag=value" is
 * refused as unknown. Options are written as they are read, so after a false return the struct may
 * hold part of the command line.
 */
#include "app/desktop/desktop_options.h"

#include <charconv>
#include <string_view>

namespace {

constexpr int kMaxFrames = 1'000'000;

// True only when the whole text is one number that fits T: from_chars skips no leading spaces, and
// the end check refuses "12x".
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failure == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ParseDesktopOptions(std::span<const char* const> args, DesktopOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool takesValue = arg == "--content" || arg == "--seed" || arg == "--frames" || arg == "--screenshot" ||
                            arg == "--script";
    if (!takesValue) {
      error = "unknown argument '" + std::string(arg) + "'";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = std::string(arg) + " needs a value";
      return false;
    }
    const std::string_view value = args[++i];
    if (arg == "--content") {
      options.contentDir = std::string(value);
    } else if (arg == "--seed") {
      uint64_t seed = 0;
      if (!ParseNumber(value, seed)) {
        error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + std::string(value) + "'";
        return false;
      }
      options.seed = seed;
    } else if (arg == "--frames") {
      int frames = 0;
      if (!ParseNumber(value, frames) || frames < 1 || frames > kMaxFrames) {
        error = "--frames takes a number of frames from 1 to " + std::to_string(kMaxFrames) + ", not '" +
                std::string(value) + "'";
        return false;
      }
      options.frames = frames;
    } else if (arg == "--screenshot") {
      options.screenshot = std::string(value);
    } else {
      options.script = std::string(value);
    }
    // Only the path options get this far with an empty value; an empty number has already failed
    // to parse.
    if (value.empty()) {
      error = std::string(arg) + " needs a value";
      return false;
    }
  }
  // Checked after the loop so the two flags may come in either order.
  if (options.screenshot && !options.frames) {
    error = "--screenshot needs --frames: the picture is of the last frame";
    return false;
  }
  return true;
}
