// Tells a headless session as it happens: each scene load, each racer as it joins (with its
// name and country), the lines of the player and the opponents at a steady interval, the
// player reaching the finish, every change in what the sound output plays, the ads on
// screen, and each screen the game shows with the texts on it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {
class AudioClip;
class ContentLibrary;
class World;
}  // namespace engine
namespace platform {
class NullAudioOutput;
}
namespace sdk {
class SimulatedAdMediation;
}
namespace UIC {
class UICore;
}
namespace GameCore::BaseObjects {
class BaseObject;
}
namespace GameCore::RuntimeLists {
class RuntimeList;
}
namespace GameCore::Variables {
class IntVariable;
}
namespace GameLogic::Data {
class SessionPlayersVariable;
}

class SessionNarrator {
 public:
  SessionNarrator(engine::World& world, engine::ContentLibrary& library, const platform::NullAudioOutput& audio,
                  const sdk::SimulatedAdMediation& ads);

  // Takes the world's render callback, which sees a scene load coming at the end of its frame.
  // Call after the first load is requested.
  void Attach();
  // Looks at the world once; called after every frame.
  void Frame();
  // The player's racer, or nullptr while it is not listed.
  GameCore::BaseObjects::BaseObject* Player() const;
  // How many racers are listed.
  int ListedRacers() const;
  // The game scene's screen core, or nullptr before the game scene is there.
  UIC::UICore* Screens() const { return screens_.Lock(); }
  // Whether the player's racer has reached the finish chunk of the current track.
  bool PlayerPastFinish() const { return pastFinish_; }

  static void Say(const engine::World& world, const std::string& text);

 private:
  void TellScene();
  void TellRacers();
  void TellPlayerLine();
  void TellFinish();
  void TellSounds();
  void TellAds();
  // Listens to the screen core of a scene just loaded.
  void FollowScreens();
  void TellScreen(int id);

  struct Playing {
    const engine::AudioClip* clip;
    bool loop;
    bool operator==(const Playing&) const = default;
  };

  engine::World& world_;
  const platform::NullAudioOutput& audio_;
  const sdk::SimulatedAdMediation& ads_;
  bool bannerVisible_ = false;
  bool adOnScreen_ = false;
  // The shared assets the session writes; nullptr when the pack has none.
  GameCore::RuntimeLists::RuntimeList* racers_;
  GameCore::Variables::IntVariable* playerId_;
  GameLogic::Data::SessionPlayersVariable* table_;
  bool loadPending_ = false;
  engine::Handle<UIC::UICore> screens_;
  std::vector<int> toldRacers_;
  std::string playerCountry_;
  double nextLineReport_ = 0.0;
  bool pastFinish_ = false;
  std::vector<Playing> playing_;
  std::vector<Playing> playingNow_;
};
