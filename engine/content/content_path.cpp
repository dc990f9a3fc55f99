#include "engine/content/content_path.h"

#include "engine/content/quote.h"

namespace engine {

std::string ContentPathProblem(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.size() > 1024) return Quote(path) + " is longer than 1024 bytes";
  if (path[0] == '/') return Quote(path) + " is absolute; content paths are relative to the content directory";
  if (path.find(':') != std::string_view::npos)
    return Quote(path) + " holds a ':'; content paths are names separated by '/'";
  for (char c : path) {
    if (c == '\\') return Quote(path) + " uses '\\'; content paths use '/'";
    if (static_cast<unsigned char>(c) < 0x20) return "the path holds a control character";
  }
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "..") return Quote(path) + " leaves the content directory";
    if (segment.empty() || segment == ".") return Quote(path) + " has an empty or \".\" segment";
    // Beyond what file systems take as a name (with ".json" added), so no file can answer.
    if (segment.size() > 250) return Quote(path) + " has a name longer than 250 bytes";
    start = end + 1;
  }
  return {};
}

bool IsSoundPath(std::string_view path) { return path.ends_with(".wav") || path.ends_with(".ogg"); }

bool IsImagePath(std::string_view path) { return path.ends_with(".png"); }

bool IsFontPath(std::string_view path) { return path.ends_with(".ttf"); }

bool IsMediaPath(std::string_view path) { return IsSoundPath(path) || IsImagePath(path) || IsFontPath(path); }

std::string ContentFileName(std::string_view path) {
  return IsMediaPath(path) ? std::string(path) : std::string(path) + ".json";
}

std::string JsonPath(const std::vector<std::string>& segments) {
  if (segments.empty()) return "/";
  std::string out;
  for (const std::string& s : segments) {
    out += '/';
    // JSON pointer escapes, so a key holding '/' cannot be mistaken for two segments; a key
    // is shown as messages show values, a short escaped prefix.
    for (char c : ShortText(s)) {
      if (c == '~') out += "~0";
      else if (c == '/') out += "~1";
      else out += c;
    }
  }
  return out;
}

}  // namespace engine
