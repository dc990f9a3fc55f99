#include "game/session/names_list.h"

#include <stdexcept>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"

namespace GameLogic::Data {

void NamesList::Register(engine::TypeRegistry& types) {
  types.Add<NamesList>("NamesList", "GameLogic.Data")
      .Field("_regularNames", &NamesList::_regularNames, "names for the opponents")
      .Field("_chineeseNames", &NamesList::_chineeseNames, "names for the opponents when _useChineeseNames is set")
      .Field("_useChineeseNames", &NamesList::_useChineeseNames, "draw from _chineeseNames instead of _regularNames")
      .Check([](const NamesList& list) -> std::pair<std::string, std::string> {
        const char* field = list._useChineeseNames ? "_chineeseNames" : "_regularNames";
        if ((list._useChineeseNames ? list._chineeseNames : list._regularNames).empty())
          return {field, "the opponents draw their names from this list, and it is empty"};
        return {};
      });
}

const std::string& NamesList::GetRandomName() {
  const std::vector<std::string>& names = _useChineeseNames ? _chineeseNames : _regularNames;
  if (names.empty())
    throw std::out_of_range("NamesList " + Path() + ": " + (_useChineeseNames ? "_chineeseNames" : "_regularNames") +
                            " is empty, no name to draw");
  return names[static_cast<size_t>(World().Random().Range(0, static_cast<int>(names.size())))];
}

}  // namespace GameLogic::Data
