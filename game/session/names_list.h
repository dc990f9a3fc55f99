// The display names drawn for computer opponents: the regular names, or the Chinese ones
// when _useChineeseNames is set. A draw is uniform over the chosen array; the spawner draws
// among the names no racer of the session has yet, so two racers are never called alike while
// the array has names enough.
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
  // One entry of the chosen array that `taken` does not hold, uniformly among those (one draw);
  // GetRandomName when every entry is taken. Throws as GetRandomName for an empty array.
  const std::string& GetRandomNameNotIn(const std::vector<std::string>& taken);

  std::vector<std::string> _regularNames;
  std::vector<std::string> _chineeseNames;
  bool _useChineeseNames = false;

 private:
  // The array drawn from; throws std::out_of_range naming the asset and the array when empty.
  const std::vector<std::string>& Chosen() const;
};

}  // namespace GameLogic::Data
