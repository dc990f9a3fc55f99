/*
 * Ties an extension to its screen through Parent, which Init sets and the other members read.
 * Core, ShowSelf and the debug lines cope with an unbound extension, while the event accessors
 * need a bound one. Show leads to UpdateUI, so a derived class can refresh its content by
 * overriding that alone.
 */
#include "game/ui_core/screen_logic_extension.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/core_components/type_text.h"
#include "game/ui_core/ui_screen.h"

namespace UIC {

void ScreenLogicExtension::Register(engine::TypeRegistry& types) {
  types.Add<ScreenLogicExtension>("ScreenLogicExtension", "UIC").Method("ShowSelf", &ScreenLogicExtension::ShowSelf);
}

UICore* ScreenLogicExtension::Core() const {
  const UIScreen* parent = Parent.Lock();
  return parent ? parent->Core() : nullptr;
}

engine::Event<>& ScreenLogicExtension::OnShow() const { return Parent.Get().OnShow(); }

engine::Event<>& ScreenLogicExtension::OnHide() const { return Parent.Get().OnHide(); }

// Derived classes that override Init need to call this one, or Parent stays unset. A second call
// rebinds the extension to another screen.
void ScreenLogicExtension::Init(UIScreen& screen) { Parent = screen; }

void ScreenLogicExtension::Show() { UpdateUI(); }

void ScreenLogicExtension::DebugMsg(std::string_view message) { World().Log().Info(Line(message), Object().Name()); }

void ScreenLogicExtension::DebugMsg(std::string_view message, const engine::SceneObject& obj) {
  World().Log().Info(Line(message), obj.Name());
}

void ScreenLogicExtension::ShowSelf() {
  // Does nothing while unbound or once the screen is gone.
  if (UIScreen* parent = Parent.Lock()) parent->ShowSelf();
}

std::string ScreenLogicExtension::Line(std::string_view message) const {
  const engine::TypeInfo* type = Type();
  // Prefers the registered name, with its namespace if it has one: UIC and ScreenLogicExtension
  // give UIC.ScreenLogicExtension. A type without registration info falls back to text made from
  // typeid, which yields the derived type because the class is polymorphic.
  const std::string typeName = !type ? GameCore::CoreComponents::TypeText(typeid(*this))
                               : type->ns.empty() ? type->name
                                                  : type->ns + "." + type->name;
  const UIScreen* parent = Parent.Lock();
  return "<color=teal>" + typeName + "</color> at <color=darkblue>" +
         (parent ? parent->Object().Name() : std::string("NO PARENT")) + "</color>: " + std::string(message);
}

}  // namespace UIC
