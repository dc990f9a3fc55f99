// Content paths: "variables/current_level" names variables/current_level.json below the
// content directory. Paths are relative, use '/', and never leave the directory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Empty when `path` is a well-formed content path, else why it is not.
std::string ContentPathProblem(std::string_view path);
// True when `file` (after following links) lies inside `directory` (already canonical).
bool InsideDirectory(const std::filesystem::path& directory, const std::filesystem::path& file);
// A JSON path such as "/root/children/0/name" from its segments; "/" for none.
std::string JsonPath(const std::vector<std::string>& segments);

}  // namespace engine
