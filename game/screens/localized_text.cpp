/*
 * Keeps a caption in step with the language by holding a subscription from OnEnabled to
 * OnDisabled, with Refresh doing the writing in both cases.
 */
#include "game/screens/localized_text.h"

#include "engine/content/type_builder.h"
#include "engine/core/component_fault.h"
#include "engine/core/world.h"
#include "engine/ui/text_element.h"
#include "game/analytics_ads/outside_services.h"
#include "sdk/localization/localization.h"

namespace UILogic {

void LocalizedText::Register(engine::TypeRegistry& types) {
  types.Add<LocalizedText>("LocalizedText", "UILogic")
      .Field("_term", &LocalizedText::_term, "the term shown by the text element on this object")
      .Method("Refresh", &LocalizedText::Refresh);
}

void LocalizedText::Refresh() {
  auto* text = Object().GetComponent<engine::TextElement>();
  if (!text) throw engine::MissingReferenceError(engine::ComponentFault(*this, "the object has no TextElement"));
  text->SetText(_term.ToString(GameLogic::OutsideServices::Of(World()).Localization()));
}

void LocalizedText::OnEnabled() {
  _localization = &GameLogic::OutsideServices::Of(World()).Localization();
  // The callback captures a bare this, so the subscription must end before the component does;
  // OnDisabled sees to that.
  _subscription = _localization->LanguageChanged.Subscribe([this] { Refresh(); });
  // The event tells only of later changes, so this call writes the first text and catches a change
  // made while disabled.
  Refresh();
}

void LocalizedText::OnDisabled() {
  if (_localization) _localization->LanguageChanged.Unsubscribe(_subscription);
  _localization = nullptr;
}

}  // namespace UILogic
