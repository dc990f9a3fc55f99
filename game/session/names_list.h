// The display names drawn for computer opponents: the regular names, or the Chinese ones
// when _useChineeseNames is set. A draw is uniform over the chosen array, so a name may come
// up for more than one opponent of a session.
#pragma once

#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Data {

class NamesList : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  // One entry of the chosen array, from the world's random numbers. An empty array throws
  // std::out_of_range naming the asset and the array.
  const std::string& GetRandomName();

  std::vector<std::string> _regularNames;
  std::vector<std::string> _chineeseNames;
  bool _useChineeseNames = false;
};

}  // namespace GameLogic::Data
