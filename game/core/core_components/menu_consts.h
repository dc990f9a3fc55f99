// The editor menu folders under which the core's data assets are created.
#pragma once

#include <string_view>

namespace GameCore::CoreComponents {

class MenuConsts {
 public:
  static constexpr std::string_view GameCoreMenuPath = "GameCore/";
  static constexpr std::string_view VariableMenuPath = "GameCore/Variables/";
  static constexpr std::string_view EventsMenuPath = "GameCore/Events/";
};

}  // namespace GameCore::CoreComponents
