// tests/fixtures/screens_game run headless: the session fixture with the ad manager, the
// localization tables and the four screens (main, round, revive, result) on a portrait canvas.
// The screens are driven as a player would: presses and releases of the pointer at a button's
// place on the screen. Ads are the simulated SDK's; its settings decide each branch.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/ui/text_element.h"
#include "engine/ui/text_label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/analytics_ads/outside_services.h"
#include "game/ui_core/ui_core.h"
#include "game/ui_core/ui_screen.h"
#include "tests/support/game/session_game_world.h"
#include "sdk/localization/language_source.h"
#include "sdk/localization/localization.h"

namespace screens_test {

// Built before the game and gone after it: the game's texts follow the package until the
// world is destroyed.
struct LocalizationHolder {
  std::optional<sdk::Localization> localization;
};

class ScreensGame : public LocalizationHolder, public session_game::SessionGame {
 public:
  explicit ScreensGame(int maxPlayers = 4) : SessionGame(maxPlayers, "screens_game") {
    auto* source = library->FindAsset<sdk::LanguageSource>(sdk::LanguageSource::kContentPath);
    if (!source) throw std::runtime_error("screens_game has no language source");
    localization.emplace(*source, world.Preferences(), world.Log(), "en");
    GameLogic::OutsideServices::Of(world).localization = &*localization;
  }

  // The scene object at `path` below the canvas ("Main/StartButton").
  engine::SceneObject& Find(std::string_view path) {
    engine::SceneObject* at = UIRoot();
    size_t start = 0;
    while (at && start <= path.size()) {
      const size_t end = std::min(path.find('/', start), path.size());
      const std::string_view name = path.substr(start, end - start);
      engine::SceneObject* next = nullptr;
      for (engine::Transform* child : at->GetTransform().Children())
        if (child->Object().Name() == name) next = &child->Object();
      at = next;
      start = end + 1;
    }
    if (!at) throw std::runtime_error("no UI object " + std::string(path));
    return *at;
  }
  UIC::UIScreen& Screen(std::string_view name) { return *Find(name).GetComponent<UIC::UIScreen>(); }
  UIC::UICore& UICore() { return *UIRoot()->GetComponent<UIC::UICore>(); }
  // The name of the screen on top of the stack, or "" for none.
  std::string Top() {
    UIC::UIScreen* top = UICore().CurrentScreen();
    return top ? top->Object().Name() : "";
  }
  std::string Text(std::string_view path) {
    engine::SceneObject& object = Find(path);
    if (auto* text = object.GetComponent<engine::TextElement>()) return text->Text();
    return object.GetComponent<engine::TextLabel>()->Text();
  }

  // The player's tap on a control: a press at its centre, then the release one frame later.
  void Press(std::string_view path) {
    const engine::Vec2 at = ScreenPoint(Find(path));
    world.Input().QueuePointerPress(at);
    Frames(1);
    world.Input().QueuePointerRelease(at);
    Frames(1);
  }
  engine::Vec2 ScreenPoint(engine::SceneObject& control) {
    const engine::Vec3 centre = control.GetTransform().Position();
    return UIRoot()->GetComponent<engine::Canvas>()->CanvasToScreen({centre.x, centre.y});
  }

  // From start-up through the start button to the round racing: the opponents have arrived
  // and the countdown is over.
  void StartRound() {
    StartUp();
    Press("Main/StartButton");
    AwaitOpponents();
    if (!RunUntil([&] { return Movable() == Int("variables/max_players").Value(); }, 5.0))
      throw std::runtime_error("the countdown never let the racers go");
  }

 private:
  engine::SceneObject* UIRoot() {
    for (const auto& object : world.AllObjects())
      if (object && object->Name() == "UI" && !object->IsPendingDestroy() && object->GetComponent<UIC::UICore>())
        return object.get();
    throw std::runtime_error("the game scene has no UI");
  }
};

}  // namespace screens_test
