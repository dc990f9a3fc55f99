/*
 * Draws opponent names from one of two lists selected by a switch. Both drawing methods go through
 * Chosen, which throws on an empty list, so they can index without checking again.
 * GetRandomNameNotIn also filters out names the caller has used and falls back on an unrestricted
 * draw when none is free.
 */
#include "game/session/names_list.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/random/random.h"

namespace GameLogic::Data {

void NamesList::Register(engine::TypeRegistry& types) {
  types.Add<NamesList>("NamesList", "GameLogic.Data")
      .Field("_regularNames", &NamesList::_regularNames, "names for the opponents")
      .Field("_chineeseNames", &NamesList::_chineeseNames, "names for the opponents when _useChineeseNames is set")
      .Field("_useChineeseNames", &NamesList::_useChineeseNames, "draw from _chineeseNames instead of _regularNames")
      .Check([](const NamesList& list) -> std::pair<std::string, std::string> {
        // Only the selected list is checked, so the other may stay empty; a pair of empty strings
        // is returned when there is nothing to report.
        const char* field = list._useChineeseNames ? "_chineeseNames" : "_regularNames";
        if ((list._useChineeseNames ? list._chineeseNames : list._regularNames).empty())
          return {field, "the opponents draw their names from this list, and it is empty"};
        return {};
      });
}

const std::vector<std::string>& NamesList::Chosen() const {
  const std::vector<std::string>& names = _useChineeseNames ? _chineeseNames : _regularNames;
  if (names.empty())
    throw std::out_of_range("NamesList " + Path() + ": " + (_useChineeseNames ? "_chineeseNames" : "_regularNames") +
                            " is empty, no name to draw");
  return names;
}

const std::string& NamesList::GetRandomName() {
  const std::vector<std::string>& names = Chosen();
  return names[static_cast<size_t>(World().Random().Range(0, static_cast<int>(names.size())))];
}

const std::string& NamesList::GetRandomNameNotIn(const std::vector<std::string>& taken) {
  const std::vector<std::string>& names = Chosen();
  const auto isFree = [&taken](const std::string& name) { return std::find(taken.begin(), taken.end(), name) == taken.end(); };
  const int free = static_cast<int>(std::count_if(names.begin(), names.end(), isFree));
  // When every name is taken a repeat is accepted, which also keeps the draw below from getting an
  // empty range.
  if (free == 0) return GetRandomName();
  // Draws a position among the free names, so one draw is enough. For A, B, C, D with B taken,
  // three are free; a pick of 1 passes A, ignores B and returns C. A name listed twice counts
  // twice.
  int pick = World().Random().Range(0, free);
  for (const std::string& name : names)
    if (isFree(name) && pick-- == 0) return name;
  return names.back();  // not reached: `pick` is below the number of free names
}

}  // namespace GameLogic::Data
