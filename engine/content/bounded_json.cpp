#include "engine/content/bounded_json.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_path.h"

namespace engine {

JsonTooDeep::JsonTooDeep(std::string at, int maxDepth)
    : std::runtime_error("nested deeper than " + std::to_string(maxDepth) + " levels of arrays and objects"),
      path(std::move(at)) {}

Json ParseBoundedJson(std::string_view text, int maxDepth) {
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
