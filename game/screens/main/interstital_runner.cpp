/*
 * Makes the component and its empty ShowInterstitial known to the type registry by name, so that
 * content can hold the one and bind the other.
 */
#include "game/screens/main/interstital_runner.h"

#include "engine/content/type_builder.h"

namespace UILogic::MainScreen {

void InterstitalRunner::Register(engine::TypeRegistry& types) {
  types.Add<InterstitalRunner>("InterstitalRunner", "UILogic.MainScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_currentLevel", &InterstitalRunner::_currentLevel, "the current level (not read)")
      .Method("ShowInterstitial", &InterstitalRunner::ShowInterstitial);
}

}  // namespace UILogic::MainScreen
