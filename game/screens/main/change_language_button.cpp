/*
 * Looks up the current language in the package's list and sets its neighbour. No position is
 * stored here, so a language set elsewhere is simply the next tap's starting point.
 */
#include "game/screens/main/change_language_button.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "game/analytics_ads/outside_services.h"
#include "sdk/localization/localization.h"

namespace UILogic::MainScreen {

void ChangeLanguageButton::Register(engine::TypeRegistry& types) {
  types.Add<ChangeLanguageButton>("ChangeLanguageButton", "UILogic.MainScreen")
      .Base<AButtonExtension>()
      .Method("ChangeLanguage", &ChangeLanguageButton::ChangeLanguage);
}

void ChangeLanguageButton::ChangeLanguage() {
  sdk::Localization& localization = GameLogic::OutsideServices::Of(World()).Localization();
  const std::vector<std::string> languages = localization.GetAllLanguages(true);
  const auto current = std::find(languages.begin(), languages.end(), localization.CurrentLanguage());
  // A current language not in the list, as with an empty list, changes nothing; past this test
  // current + 1 is valid.
  if (current == languages.end()) return;
  // With three languages, index 2 leads back to 0; a single language is set again to itself.
  const auto next = current + 1 == languages.end() ? languages.begin() : current + 1;
  localization.SetCurrentLanguage(*next);
}

}  // namespace UILogic::MainScreen
