// What a screen does when it is shown, hidden or updated: extensions sit in a screen's
// extension list and are bound to it when its core initialises it (or when injected later).
#pragma once

#include <string_view>

#include "engine/content/event.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
class SceneObject;
}  // namespace engine

namespace UIC {

class UICore;
class UIScreen;

class ScreenLogicExtension : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  // The screen that owns the extension, set by Init.
  engine::Handle<UIScreen> Parent;

  // The parent's core; nullptr while unbound.
  UICore* Core() const;
  // The parent's events; reading them before Init is a fault (engine::MissingReferenceError).
  engine::Event<>& OnShow() const;
  engine::Event<>& OnHide() const;

  virtual void UpdateUI() {}
  virtual void Init(UIScreen& screen);
  // Calls UpdateUI.
  virtual void Show();
  virtual void Hide() {}
  // An information line naming the extension's type and its screen's object.
  virtual void DebugMsg(std::string_view message);
  virtual void DebugMsg(std::string_view message, const engine::SceneObject& obj);

  void ShowSelf();

 private:
  std::string Line(std::string_view message) const;
};

}  // namespace UIC
