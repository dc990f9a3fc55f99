// The result screen's header: "you made it" or "you are out", on a background of its own.
#pragma once

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "game/core/variables/bool_reference.h"
#include "game/ui_core/screen_logic_extension.h"
#include "sdk/localization/localized_string.h"

namespace engine {
class Image;
class TextElement;
class TypeRegistry;
}  // namespace engine

namespace UILogic::ResultScreen {

class CompletedRoundHeader : public UIC::ScreenLogicExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void Show() override;

 private:
  engine::Handle<engine::TextElement> _text;
  sdk::LocalizedString _lostText;
  sdk::LocalizedString _wonText;
  engine::Handle<engine::Image> _background;
  engine::Sprite _wonSprite;
  engine::Sprite _lostSprite;
  GameCore::Variables::BoolReference _isPlayerLost;
};

}  // namespace UILogic::ResultScreen
