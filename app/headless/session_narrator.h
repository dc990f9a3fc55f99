// Tells a headless session as it happens: each scene load, each racer as it joins (with its
// name and country), each round as it starts, the racers' lines at a steady interval, every
// knock-out (who, by which obstacle, on which line), every finish with its place, every
// elimination, the level the player reaches, the music (every change of the loops playing) and
// each sound effect the first time it plays in a round or on a screen, the ads on screen, and each screen the game shows with the texts on it. Lines go to standard
// output, stamped with the game time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {
class AudioClip;
class ContentLibrary;
class SceneObject;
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
class BoolVariable;
class FloatVariable;
class IntVariable;
class StringVariable;
}  // namespace GameCore::Variables
namespace GameLogic::Data {
class SessionPlayersVariable;
class SessionPlayerEntry;
}  // namespace GameLogic::Data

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
  // The game scene's screen core, or nullptr before the game scene is there.
  UIC::UICore* Screens() const { return screens_.Lock(); }
  // The current track's root (the chunks are its children), or nullptr before one is laid.
  engine::SceneObject* Track() const;
  // Whether the player's racer has crossed the finish line of the current round.
  bool PlayerPastFinish() const { return pastFinish_; }
  // Whether a session was raced and has ended: the game scene was loaded again after it.
  bool SessionOver() const { return sessionOver_; }

  static void Say(const engine::World& world, const std::string& text);

 private:
  // What the narrator last saw of one racer, by racer id.
  struct Seen {
    bool listed = false;
    bool canMove = false;
  };

  void TellScene();
  void TellRacers();
  void TellRoundStart();
  void TellKnockOuts();
  void TellFinishers();
  void TellEliminations();
  void TellLevel();
  void TellLines();
  void TellSounds();
  void TellAds();
  // Listens to the screen core of a scene just loaded.
  void FollowScreens();
  void TellScreen(int id);
  // "Bo", or "Zoe (the player)".
  std::string NameOf(int id) const;
  std::string NameOf(const GameLogic::Data::SessionPlayerEntry& entry) const;
  // The dangerous obstacle nearest to `racer`, as "Chunk/Obstacle", or "" when none is.
  std::string ObstacleNear(GameCore::BaseObjects::BaseObject& racer) const;
  int PlayerId() const;
  int RacersThisRound() const;
  bool IsFinisher(int id) const;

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
  GameCore::Variables::IntVariable* maxPlayers_;
  GameCore::Variables::IntVariable* round_;
  GameCore::Variables::IntVariable* level_;
  GameCore::Variables::FloatVariable* roundStart_;
  GameCore::Variables::BoolVariable* playerLost_;
  GameCore::Variables::StringVariable* nickname_;
  GameLogic::Data::SessionPlayersVariable* table_;
  bool loadPending_ = false;
  engine::Handle<UIC::UICore> screens_;
  std::vector<int> toldRacers_;
  std::string playerCountry_;
  std::vector<Seen> seen_;
  // The round last told as begun, by index and start stamp, and whether any racer could move
  // last frame.
  int toldRound_ = -1;
  float toldRoundStart_ = -1.0f;
  bool anyMoving_ = false;
  // From a round's start to its decision.
  bool roundOn_ = false;
  bool raced_ = false;
  bool sessionOver_ = false;
  int toldLevel_ = -1;
  // The level when the session's first round began: a won session raises it.
  int sessionLevel_ = 0;
  size_t toldFinishers_ = 0;
  std::vector<const GameLogic::Data::SessionPlayerEntry*> toldLost_;
  double nextLineReport_ = 0.0;
  bool pastFinish_ = false;
  // The loops playing (music, ambience), and the effects told since the round or screen began.
  std::vector<Playing> playing_;
  std::vector<Playing> playingNow_;
  std::vector<const engine::AudioClip*> toldClips_;
};
