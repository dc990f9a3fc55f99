// A fixed caption of a screen (a button's label, a title): the text of a localized term in the
// current language, written into the text element on the same object whenever the object is
// enabled and again at every change of language while it is.
#pragma once

#include "engine/core/component.h"
#include "sdk/common/sdk_event.h"
#include "sdk/localization/localized_string.h"

namespace engine {
class TypeRegistry;
}
namespace sdk {
class Localization;
}

namespace UILogic {

class LocalizedText : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // Writes the term's text; a missing text element is a fault (engine::MissingReferenceError).
  void Refresh();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  sdk::LocalizedString _term;
  // The package followed while enabled; it outlives the scene.
  sdk::Localization* _localization = nullptr;
  sdk::SubscriptionId _subscription = 0;
};

}  // namespace UILogic
