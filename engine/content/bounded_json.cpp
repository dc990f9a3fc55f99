#include "engine/content/bounded_json.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_path.h"

namespace engine {

JsonTooDeep::JsonTooDeep(std::string at, int maxDepth)
    : std::runtime_error("nested deeper than " + std::to_string(maxDepth) + " levels of arrays and objects"),
      path(std::move(at)) {}

namespace {

// The deepest nesting of arrays and objects, brackets inside strings and comments aside: exact
// for text that parses, and text that does not fails in the parser whatever this says.
int Depth(std::string_view text) {
  constexpr std::string_view kLineEnds("\n\r\0", 3);  // where the parser ends a // comment
  int depth = 0, deepest = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
      i = text[i + 1] == '/' ? text.find_first_of(kLineEnds, i + 2) : text.find("*/", i + 2);
      if (i == std::string_view::npos) break;
      if (text[i] == '*') ++i;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

Json ParseBoundedJson(std::string_view text, int maxDepth) {
  // Content files are far shallower than the bound: those parse without watching every event.
  if (Depth(text) <= maxDepth) return Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  // Where the parser is, kept only to name the place when the limit is passed.
  struct Level {
    bool array;
    size_t items = 0;  // finished items of an array
    std::string key;   // current key of an object
  };
  std::vector<Level> levels;
  // Only the first levels are named: a path of a thousand segments helps nobody.
  constexpr size_t kNamedLevels = 8;
  const auto where = [&] {
    std::vector<std::string> out;
    for (const Level& l : levels) {
      if (out.size() == kNamedLevels) break;
      out.push_back(l.array ? std::to_string(l.items) : l.key);
    }
    std::string path = JsonPath(out);
    if (levels.size() > kNamedLevels) path += "/...";
    return path;
  };
  const auto finishItem = [&] {
    if (!levels.empty() && levels.back().array) ++levels.back().items;
  };
  return Json::parse(
      text,
      [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
          case Json::parse_event_t::object_start:
          case Json::parse_event_t::array_start:
            if (static_cast<int>(levels.size()) >= maxDepth) throw JsonTooDeep(where(), maxDepth);
            levels.push_back({event == Json::parse_event_t::array_start, 0, {}});
            break;
          case Json::parse_event_t::key: levels.back().key = parsed.get<std::string>(); break;
          case Json::parse_event_t::object_end:
          case Json::parse_event_t::array_end:
            levels.pop_back();
            finishItem();
            break;
          case Json::parse_event_t::value: finishItem(); break;
        }
        return true;
      },
      /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

}  // namespace engine
