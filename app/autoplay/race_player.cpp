/*
 * Turns a policy's yes or no into pointer taps for the player's racer. Each Step finds the racer
 * by its id in the racer list, wraps it in a short-lived Race view, and asks the policy; a yes
 * queues a press and a release at GameUi's free point. The view answers from the racer's
 * components and from probes along the track, and remembers nothing itself, so what was seen in
 * earlier frames lives in the policy. The list, the id and the look-ahead are assets of the
 * library, held by reference, and must outlive the player.
 */
#include "app/autoplay/race_player.h"

#include <string>

#include "app/autoplay/game_ui.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/core/variables/bool_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/players/ai/forward_raycaster_ai.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "game/track/obstacles/obstacle_safe_switcher.h"
#include "game/track/obstacles/stay_affectable.h"
#include "engine/time/time.h"

namespace autoplay {
namespace {

// Turns a missing asset into an exception, so the constructor can bind plain references and the
// other methods need no null checks on them.
template <class A>
A& Required(engine::ContentLibrary& library, const char* path, const char* what) {
  A* asset = library.FindAsset<A>(path);
  if (!asset) throw std::runtime_error(std::string("the pack has no ") + path + " (" + what + ")");
  return *asset;
}

using GameCore::BaseObjects::BaseObject;
using GameLogic::Components::Jumpable;
using GameLogic::Components::PlayerIdentity;

class Race final : public RaceView {
 public:
  // The Jumpable is looked up once and may be null. MayHop is then false, the line is 0 and the
  // probes find nothing.
  Race(BaseObject& racer, GameLogic::AI::ForwardRaycasterAI& lookAhead)
      : racer_(racer), jumpable_(racer.Component<Jumpable>()), lookAhead_(lookAhead) {}
  double Time() const override { return racer_.World().Time().GameTime(); }
  bool MayHop() const override { return jumpable_ && jumpable_->CanJump().Value(); }
  int Line() const override { return jumpable_ ? jumpable_->Jumps() : 0; }
  // Probed from the line the racer stands on, or is landing on: a hop may start before the
  // last one lands.
  Ahead LineAhead() const override {
    const GameLogic::Components::ObstacleIdentity* obstacle = ObstacleFrom(0.0f);
    return !obstacle ? Ahead::Free : obstacle->IsSafe() ? Ahead::Safe : Ahead::Dangerous;
  }
  // Probing from one line back makes the racer's own line the first one ahead of the probe, so an
  // obstacle found there is the one it stands on.
  bool Exposed() const override {
    auto* stay = racer_.Component<GameLogic::Components::StayAffectable>();
    return (stay && stay->IsAffected()) || ObstacleFrom(1.0f) != nullptr;
  }
  // Any missing link, from obstacle to container to switcher, gives 0. The policy's watcher then
  // falls back to its shortest window of 0.4 s, while a period of 2 s gives it 2 - 0.6 = 1.4 s.
  double SafePeriod() const override {
    const GameLogic::Components::ObstacleIdentity* obstacle = ObstacleFrom(0.0f);
    BaseObject* base = obstacle ? obstacle->Container().Lock() : nullptr;
    auto* switcher = base ? base->Component<GameLogic::Components::ObstacleSafeSwitcher>() : nullptr;
    return switcher ? switcher->SafeTime.Value() : 0.0;
  }

 private:
  // The obstacle met first by the probe from `linesBack` lines before the racer's line.
  const GameLogic::Components::ObstacleIdentity* ObstacleFrom(float linesBack) const {
    if (!jumpable_) return nullptr;
    // Forward is +z. With a jump distance of 2 and the racer's line at z = 10, one line back
    // starts the probe at z = 8.
    const engine::Vec3 from = jumpable_->LinePosition() - engine::Vec3(0.0f, 0.0f, linesBack * lookAhead_.JumpDistance());
    return lookAhead_.ObstacleAhead(racer_.World(), from);
  }

  BaseObject& racer_;
  Jumpable* jumpable_;
  GameLogic::AI::ForwardRaycasterAI& lookAhead_;
};

}  // namespace

RacePlayer::RacePlayer(engine::World& world, engine::ContentLibrary& library, PlayerPolicy& policy)
    : world_(world),
      policy_(policy),
      racers_(Required<GameCore::RuntimeLists::RuntimeList>(library, "lists/racers", "the racers of the session")),
      playerId_(Required<GameCore::Variables::IntVariable>(library, "variables/actual_player_id", "the player's racer id")),
      lookAhead_(Required<GameLogic::AI::ForwardRaycasterAI>(library, "ai/forward_raycaster", "the look-ahead of the line")) {}

// Searched anew on each call, so no pointer to a racer is kept between frames. Entries whose
// object is gone lock to null and are skipped.
BaseObject* RacePlayer::Player() const {
  for (const auto& entry : racers_.Objects()) {
    BaseObject* racer = entry.Lock();
    auto* identity = racer ? racer->Component<PlayerIdentity>() : nullptr;
    if (identity && identity->PlayerID().Value() == playerId_.Value()) return racer;
  }
  return nullptr;
}

bool RacePlayer::Racing() const {
  BaseObject* player = Player();
  auto* identity = player ? player->Component<PlayerIdentity>() : nullptr;
  return identity && identity->CanMove().Value();
}

bool RacePlayer::Step(GameUi& ui) {
  BaseObject* player = Player();
  auto* identity = player ? player->Component<PlayerIdentity>() : nullptr;
  // The policy is not asked while the racer cannot move, so a random one draws no numbers then and
  // its sequence depends only on the frames in which it could act.
  if (!identity || !identity->CanMove().Value()) return false;
  if (!policy_.Taps(Race(*player, lookAhead_))) return false;
  const engine::Vec2 at = ui.FreePoint();
  // Both halves of the tap are queued in the same frame and at the same point, unlike a button
  // press in SessionPlayer, which is released one Step later.
  world_.Input().QueuePointerPress(at);
  world_.Input().QueuePointerRelease(at);
  return true;
}

}  // namespace autoplay
