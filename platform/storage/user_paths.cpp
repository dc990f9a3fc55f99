/*
 * Picks the two directories from environment variables, asked for through the passed function, and
 * touches no disk. HOPRACE_HOME wins and serves as both; otherwise XdgDir settles them separately,
 * so one may come from its XDG variable and the other from HOME.
 */
#include "platform/storage/user_paths.h"

#include <cstdlib>
#include <stdexcept>

namespace platform {
namespace {

constexpr std::string_view kAppFolder = "hoprace";

// An unset and an empty variable mean the same.
std::optional<std::string> NonEmpty(const Environment& environment, std::string_view name) {
  std::optional<std::string> value = environment(name);
  if (value && value->empty()) value.reset();
  return value;
}

// The XDG rule: a relative or empty value is ignored and the default below HOME is used.
std::filesystem::path XdgDir(const Environment& environment, std::string_view variable,
                             const std::filesystem::path& homeDefault) {
  if (std::optional<std::string> value = NonEmpty(environment, variable)) {
    const std::filesystem::path dir(*value);
    if (dir.is_absolute()) return dir / kAppFolder;
  }
  std::optional<std::string> home = NonEmpty(environment, "HOME");
  if (!home)
    throw std::runtime_error("No place for the player's files: HOPRACE_HOME and HOME are unset and " +
                             std::string(variable) + " is not an absolute path");
  // With HOME=/home/me and no XDG_DATA_HOME, the data directory is /home/me/.local/share/hoprace.
  return std::filesystem::path(*home) / homeDefault / kAppFolder;
}

}  // namespace

Environment ProcessEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // getenv needs a terminated string, which a string_view need not be; the result is copied
    // because a later change to the environment can invalidate it.
    if (const char* value = std::getenv(std::string(name).c_str())) return std::string(value);
    return std::nullopt;
  };
}

UserPaths UserPaths::Resolve(const Environment& environment) {
  if (std::optional<std::string> home = NonEmpty(environment, "HOPRACE_HOME"))
    return UserPaths(*home, *home);
  return UserPaths(XdgDir(environment, "XDG_CONFIG_HOME", ".config"),
                   XdgDir(environment, "XDG_DATA_HOME", std::filesystem::path(".local") / "share"));
}

}  // namespace platform
