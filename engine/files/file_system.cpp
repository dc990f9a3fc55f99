/*
 * Splits and joins '/'-separated paths purely as text, without touching the disk or resolving
 * "..".
 */
#include "engine/files/file_system.h"

namespace engine {

std::string ParentPath(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  // Keeps the root: "/a" has the parent "/", not the empty string that marks a bare name.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  if (name.empty()) return std::string(directory);
  std::string out(directory);
  if (out.back() != '/') out += '/';
  out += name;
  return out;
}

// The result views the caller's characters, so it must not outlive them; a path ending in '/'
// gives an empty name.
std::string_view FileName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
