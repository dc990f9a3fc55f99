// One row of the result list: a racer's name (the player's row shows the current nickname),
// flag and a background telling finisher from eliminated racer. A name is cut to its first 13
// UTF-16 units, the length the row has room for; a character that would be split there is left
// out whole.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "game/core/variables/int_reference.h"
#include "game/core/variables/string_reference.h"
#include "game/ui_core/ui_container.h"

namespace engine {
class Image;
class TextElement;
class TypeRegistry;
}  // namespace engine
namespace GameLogic::Data {
class SessionPlayerEntry;
}
namespace GameLogic::Services {
class PlayerLocationService;
}

namespace UILogic::ResultScreen {

class ResultsListContainer : public UIC::UIContainer {
 public:
  static constexpr size_t kNameUnits = 13;

  static void Register(engine::TypeRegistry& types);

  void UpdateUI(const GameLogic::Data::SessionPlayerEntry& data, bool isLost);

  // The longest start of the UTF-8 `name` that takes at most `units` UTF-16 code units; a
  // malformed byte counts as one unit and shows as U+FFFD.
  static std::string CutName(std::string_view name, size_t units = kNameUnits);

 private:
  using UIContainer::UpdateUI;

  engine::Handle<engine::TextElement> _name;
  engine::Handle<engine::Image> _flag;
  engine::Handle<engine::Image> _backGround;
  engine::Sprite _lostBack;
  engine::Sprite _wonBack;
  engine::Handle<GameLogic::Services::PlayerLocationService> _locationService;
  GameCore::Variables::StringReference _actualPlayerName;
  GameCore::Variables::IntReference _actualPlayerID;
};

}  // namespace UILogic::ResultScreen
