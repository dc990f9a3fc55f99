// Content paths: "variables/current_level" names variables/current_level.json below the
// content directory. Paths are relative, use '/', and never leave the directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Empty when `path` is a well-formed content path, else why it is not.
std::string ContentPathProblem(std::string_view path);
// Media files are data assets whose file is the thing itself, so their paths keep the
// extension (lower case): sounds end in ".wav" or ".ogg", images in ".png", fonts in ".ttf".
bool IsSoundPath(std::string_view path);
bool IsImagePath(std::string_view path);
bool IsFontPath(std::string_view path);
bool IsMediaPath(std::string_view path);
// The file a content path names: "variables/level" → "variables/level.json"; a media path as it is.
std::string ContentFileName(std::string_view path);
// A JSON path such as "/root/children/0/name" from its segments; "/" for none.
std::string JsonPath(const std::vector<std::string>& segments);

}  // namespace engine
