// Parsing content JSON (comments allowed) with a bound on nesting, so a file of tens of
// thousands of brackets is refused before anything recursive walks it. Internal to engine/content.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/content/field_info.h"

namespace engine {

class JsonTooDeep : public std::runtime_error {
 public:
  JsonTooDeep(std::string path, int maxDepth);
  std::string path;  // where the limit was passed, as a JSON path
};

// Throws JsonTooDeep past `maxDepth` nested arrays and objects, and nlohmann's exceptions for
// text that is not JSON.
Json ParseBoundedJson(std::string_view text, int maxDepth);

}  // namespace engine
