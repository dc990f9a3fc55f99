/*
 * Adds a listener to the source button that raises the target's click event through Action. The
 * link is made in OnCreated and only when both buttons are set.
 */
#include "game/ui_core/helpers/button_connector.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/players/views/required_field.h"

namespace Karvenn::UI::UICore::Helpers {

using GameLogic::Components::RequiredField;

void ButtonConnector::Register(engine::TypeRegistry& types) {
  types.Add<ButtonConnector>("ButtonConnector", "Karvenn.UI.UICore.Helpers")
      .Field("_source", &ButtonConnector::_source, "the button whose clicks are forwarded")
      .Field("_target", &ButtonConnector::_target, "the button whose click event they raise")
      .Method("Action", &ButtonConnector::Action);
}

void ButtonConnector::OnCreated() {
  // One missing button is enough to skip the connection. This is logged as information and not
  // thrown, with True marking the missing side.
  if (_source.IsMissing() || _target.IsMissing()) {
    const auto word = [](bool missing) { return std::string(missing ? "True" : "False"); };
    World().Log().Info("Null object: source: " + word(_source.IsMissing()) + " , target " + word(_target.IsMissing()),
                       Object().Name());
    return;
  }
  // The listener holds a handle instead of a bare this, since the source button may outlive the
  // connector; clicks after that do nothing.
  _source->OnClick().AddListener([self = engine::Handle<ButtonConnector>(this)] {
    if (ButtonConnector* connector = self.Lock()) connector->Action();
  });
}

// The target is checked again on each call, because it can be gone by the time of a click and
// Action can also be called directly.
void ButtonConnector::Action() { RequiredField(_target, *this, "_target").OnClick().Invoke(); }

}  // namespace Karvenn::UI::UICore::Helpers
