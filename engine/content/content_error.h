// One problem found in a content file: the file, the JSON path of the value, and why.
#pragma once

#include <string>

namespace engine {

struct ContentError {
  std::string file;    // relative to the content directory, such as "templates/racer.json"
  std::string path;    // JSON path of the value, such as "/root/components/0/fields/_speed"; "/" for the file
  std::string reason;

  // "file: path: reason"
  std::string Line() const { return file + ": " + path + ": " + reason; }
  bool operator==(const ContentError&) const = default;
};

}  // namespace engine
