// The scripted player of `play`. It plays through the screens as a player would, with presses
// and releases of the pointer: it types its nickname into the main screen's field when it has
// one, presses the start control, races with a player policy of app/autoplay (by default the
// perfect one: it hops once landed onto a line that stays safe for the hop, looking ahead with
// the opponents' probe),
// presses the result screen's button a moment after it shows, and skips the revive offer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/autoplay/game_ui.h"
#include "app/autoplay/player_policy.h"
#include "app/autoplay/race_player.h"
#include "engine/math/math.h"

namespace engine {
class ContentLibrary;
class SceneObject;
class World;
}  // namespace engine

class SessionNarrator;

class ScriptedHuman {
 public:
  // `nickname` empty: the field is left as it is. The race is played by `policy` (its draws
  // seeded by `seed`). Throws std::runtime_error naming what the pack lacks for the race (see
  // autoplay::RacePlayer).
  ScriptedHuman(engine::World& world, engine::ContentLibrary& library, SessionNarrator& narrator, std::string nickname,
                const autoplay::PolicySpec& policy = {}, uint64_t seed = 1);

  // One step before each frame; false when the game stopped answering (told on standard output).
  bool Step();

 private:
  std::string CurrentScreen() const;
  // Presses the control at `path` below the canvas once the screen has been read.
  bool PressOnce(std::string_view path, double after);
  void Press(std::string_view path);
  engine::SceneObject& Find(std::string_view path) const;
  bool OnMain();
  void Race();
  bool TimeLeft(const char* failure);

  engine::World& world_;
  SessionNarrator& narrator_;
  std::string nickname_;
  bool typed_ = false;
  std::string screen_;
  double shownAt_ = 0.0;
  bool pressed_ = false;
  std::optional<engine::Vec2> releaseAt_;
  std::unique_ptr<autoplay::PlayerPolicy> policy_;
  autoplay::GameUi ui_;
  autoplay::RacePlayer race_;
};
