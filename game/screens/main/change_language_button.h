// The language button: each tap makes the next enabled language current, in the tables'
// order, wrapping round after the last.
#pragma once

#include "game/screens/a_button_extension.h"

namespace UILogic::MainScreen {

class ChangeLanguageButton : public AButtonExtension {
 public:
  static void Register(engine::TypeRegistry& types);

  void ChangeLanguage();

 protected:
  void Clicked() override { ChangeLanguage(); }
};

}  // namespace UILogic::MainScreen
