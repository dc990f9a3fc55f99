/*
 * Tells the session as time-stamped lines by comparing the world with what was told before. Attach
 * must run before the first frame; after that Frame is called once per platform frame and runs the
 * tellers in a fixed order, because some set flags that later ones read. A scene load clears what
 * belongs to the old scene and finds the new screen core, whose event tells screens in the middle
 * of a frame. The round flags link the tellers: a start turns the round on, an elimination turns
 * it off, and knock-outs count only in between.
 */
#include "app/headless/session_narrator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_clip.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/text_element.h"
#include "engine/ui/text_label.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/controllers/controllers_core.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/core/variables/bool_variable.h"
#include "game/core/variables/float_variable.h"
#include "game/core/variables/int_variable.h"
#include "game/core/variables/string_variable.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"
#include "game/session/complete_round_handler.h"
#include "game/session/session_players_variable.h"
#include "game/track/chunks/chunk_spawner.h"
#include "game/track/obstacles/obstacle_identity.h"
#include "game/ui_core/ui_core.h"
#include "game/ui_core/ui_screen.h"
#include "platform/null/null_audio_output.h"
#include "sdk/ads/simulated_ad_mediation.h"

namespace {

// Seconds of game time between two reports of the racers' lines.
constexpr double kLineReportInterval = 3.0;
// How far from a knocked-out racer the dangerous obstacle that hit it may be.
constexpr float kNear = 3.0f;

using GameCore::BaseObjects::BaseObject;
using GameLogic::Components::PlayerIdentity;

// The last two digits are tested first, so 11, 12 and 13 take "th", as does 112, while 21 gives
// "21st" and 22 gives "22nd".
std::string Ordinal(size_t place) {
  const size_t tens = place % 100;
  const char* suffix = tens >= 11 && tens <= 13 ? "th" : place % 10 == 1 ? "st" : place % 10 == 2 ? "nd" : place % 10 == 3 ? "rd" : "th";
  return std::to_string(place) + suffix;
}

int LineOf(BaseObject& racer) {
  const auto* jumpable = racer.Component<GameLogic::Components::Jumpable>();
  return jumpable ? jumpable->Jumps() : 0;
}

// Looked up anew on each call, so no pointer to the handler is kept across a scene change. Null
// when the world has no controllers core or the core has no such controller.
GameLogic::Controllers::CompleteRoundHandler* Handler(engine::World& world) {
  auto* core = GameCore::Controllers::ControllersCore::Instance(world);
  return core ? core->Controller<GameLogic::Controllers::CompleteRoundHandler>() : nullptr;
}

engine::SceneObject* FinishChunk(engine::World& world) {
  auto* core = GameCore::Controllers::ControllersCore::Instance(world);
  auto* track = core ? core->Controller<GameLogic::Controllers::ChunkSpawner>() : nullptr;
  return track ? track->FinishChunk().Lock() : nullptr;
}

}  // namespace

// Any of these assets may be missing from a pack. The pointers are tested where they are used, so
// a missing one costs only the lines that need it; new code has to test them too.
SessionNarrator::SessionNarrator(engine::World& world, engine::ContentLibrary& library,
                                 const platform::NullAudioOutput& audio, const sdk::SimulatedAdMediation& ads)
    : world_(world),
      audio_(audio),
      ads_(ads),
      racers_(library.FindAsset<GameCore::RuntimeLists::RuntimeList>("lists/racers")),
      playerId_(library.FindAsset<GameCore::Variables::IntVariable>("variables/actual_player_id")),
      maxPlayers_(library.FindAsset<GameCore::Variables::IntVariable>("variables/max_players")),
      round_(library.FindAsset<GameCore::Variables::IntVariable>("variables/current_round")),
      level_(library.FindAsset<GameCore::Variables::IntVariable>("variables/current_level")),
      roundStart_(library.FindAsset<GameCore::Variables::FloatVariable>("variables/round_start_time")),
      playerLost_(library.FindAsset<GameCore::Variables::BoolVariable>("variables/player_lost")),
      nickname_(library.FindAsset<GameCore::Variables::StringVariable>("variables/nickname")),
      table_(library.FindAsset<GameLogic::Data::SessionPlayersVariable>("variables/session_players")) {}

// Stamps the line with game time and not real time: at 12.5 s it starts with "[ 12.50s]". The
// session command and the scripted human print through it as well, so all their lines share one
// clock.
void SessionNarrator::Say(const engine::World& world, const std::string& text) {
  std::printf("[%6.2fs] %s\n", world.Time().GameTime(), text.c_str());
}

void SessionNarrator::Attach() {
  // A load that is already waiting counts too, so the first scene is told like later ones.
  loadPending_ = world_.Scenes().HasPendingLoad();
  // The flag only ever goes up here and is cleared by TellScene, so a load seen while rendering is
  // told even if it is no longer pending by then. The callback holds `this`, so no frame may be
  // rendered after the narrator is gone.
  world_.SetRenderCallback([this](engine::World& world) { loadPending_ = loadPending_ || world.Scenes().HasPendingLoad(); });
  // The level at the start is taken as told, so the first frame does not report it as a rise.
  if (level_) toldLevel_ = level_->Value();
}

void SessionNarrator::Frame() {
  // The level rises in the frame that ends the session, before the next scene is told.
  TellLevel();
  TellScene();
  TellRacers();
  // Comes before the finishers and the knock-outs, because it clears `pastFinish_` and sets
  // `roundOn_` for the new round.
  TellRoundStart();
  TellFinishers();
  // Comes before the knock-outs: an elimination turns `roundOn_` off, so racers stopped by the
  // round's decision are not told as hit by a hazard.
  TellEliminations();
  TellKnockOuts();
  TellLines();
  TellSounds();
  TellAds();
}

// The track is reached from below, as the parent of the finish chunk, so there is none before that
// chunk exists.
engine::SceneObject* SessionNarrator::Track() const {
  engine::SceneObject* finish = FinishChunk(world_);
  engine::Transform* track = finish ? finish->GetTransform().Parent() : nullptr;
  return track ? &track->Object() : nullptr;
}

// Without the variable the answer is -1, which no racer id used as a row index can equal.
int SessionNarrator::PlayerId() const { return playerId_ ? playerId_->Value() : -1; }

std::string SessionNarrator::NameOf(const GameLogic::Data::SessionPlayerEntry& entry) const {
  if (entry.PlayerID != PlayerId()) return entry.Name;
  // The player's row shows the nickname as it is now, as the result list does.
  return (nickname_ ? nickname_->Value() : entry.Name) + " (the player)";
}

std::string SessionNarrator::NameOf(int id) const {
  const auto* table = table_ ? table_->Value().get() : nullptr;
  // The id is the index of the row in the session table. With no table, an id out of range or an
  // empty row, the name falls back to a text such as "racer 3".
  if (!table || id < 0 || static_cast<size_t>(id) >= table->SessionPlayers().size() || !table->SessionPlayers()[id])
    return "racer " + std::to_string(id);
  return NameOf(*table->SessionPlayers()[static_cast<size_t>(id)]);
}

// One racer leaves after each round, so with 5 as the most players, round value 0 has 5 racers and
// round value 3 has 2. A missing variable gives 0.
int SessionNarrator::RacersThisRound() const {
  return maxPlayers_ && round_ ? maxPlayers_->Value() - round_->Value() : 0;
}

// Compares by player id. A finisher whose object is gone no longer locks and so matches nobody.
bool SessionNarrator::IsFinisher(int id) const {
  const auto* handler = Handler(world_);
  if (!handler) return false;
  const auto& completed = handler->CompletedPlayers();
  return std::any_of(completed.begin(), completed.end(), [id](const engine::Handle<PlayerIdentity>& finisher) {
    const PlayerIdentity* identity = finisher.Lock();
    return identity && identity->PlayerID().Value() == id;
  });
}

void SessionNarrator::TellScene() {
  if (!loadPending_) return;
  loadPending_ = false;
  // The first load after a round has been raced ends the session; `sessionOver_` stays set, so
  // this is told once.
  if (raced_ && !sessionOver_) {
    sessionOver_ = true;
    // TellLevel has already run in this frame, so `toldLevel_` is current. A level of 3 at the
    // first round and 4 now means the final was won; an equal level means the player is out.
    Say(world_, toldLevel_ > sessionLevel_
                    ? "the session is over: the player won the final and reached level " + std::to_string(toldLevel_)
                    : "the session is over: the player is out, and the level stays at " + std::to_string(toldLevel_));
  }
  // What was told about the old scene is forgotten, so the racers, rounds and finishers of the new
  // one are told from the start. The level and the session flags are kept, as they span scenes.
  toldRacers_.clear();
  playerCountry_.clear();
  seen_.clear();
  toldFinishers_ = 0;
  toldLost_.clear();
  toldRound_ = -1;
  anyMoving_ = false;
  roundOn_ = false;
  pastFinish_ = false;
  Say(world_, "scene " + std::to_string(world_.Scenes().ActiveSceneIndex()) + " \"" +
                  world_.Scenes().ActiveScene().Name() + "\" loaded");
  FollowScreens();
}

// Searches all components for a screen core that is not destroyed and keeps the last one found.
// The handle is emptied first, so a scene without a core leaves no link to the one before.
void SessionNarrator::FollowScreens() {
  screens_ = {};
  for (engine::Component* component : world_.AllComponents())
    if (auto* core = dynamic_cast<UIC::UICore*>(component); core && !core->IsDestroyed()) screens_ = *core;
  // The core goes with its scene, and its listeners with it.
  if (UIC::UICore* core = screens_.Lock()) core->OnShowScreen().AddListener([this](int id) { TellScreen(id); });
}

// Runs from the core's event, inside the game's frame and so ahead of that frame's tellers.
void SessionNarrator::TellScreen(int id) {
  // A screen shown by the round's decision comes after the decision.
  TellFinishers();
  TellEliminations();
  UIC::UICore* core = screens_.Lock();
  UIC::UIScreen* screen = core ? core->CurrentScreen() : nullptr;
  if (!screen) return;
  std::vector<engine::TextElement*> texts;
  // Elements are gathered before labels, so the texts are listed by kind and not by their place on
  // the screen.
  screen->Object().GetComponentsInChildren(texts);
  std::vector<engine::TextLabel*> labels;
  screen->Object().GetComponentsInChildren(labels);
  std::string shown;
  // What the player sees: a placeholder hidden behind typed text is not told.
  const auto add = [&](const engine::TextGraphic& text) {
    if (text.IsActiveAndEnabled() && !text.Text().empty()) shown += (shown.empty() ? ": \"" : ", \"") + text.Text() + "\"";
  };
  for (const engine::TextElement* text : texts) add(*text);
  for (const engine::TextLabel* label : labels) add(*label);
  Say(world_, "screen " + std::to_string(id) + " \"" + screen->Object().Name() + "\" shown" + shown);
  // A sound effect heard before may be told again on the new screen.
  toldClips_.clear();
}

// Null while the list or the id variable is missing, or while no listed racer carries the player's
// id.
BaseObject* SessionNarrator::Player() const {
  if (!racers_ || !playerId_) return nullptr;
  for (const auto& entry : racers_->Objects()) {
    BaseObject* racer = entry.Lock();
    auto* identity = racer ? racer->Component<PlayerIdentity>() : nullptr;
    if (identity && identity->PlayerID().Value() == playerId_->Value()) return racer;
  }
  return nullptr;
}

void SessionNarrator::TellRacers() {
  if (!racers_ || !table_ || !playerId_ || !table_->Value()) return;
  const auto& rows = table_->Value()->SessionPlayers();
  for (const auto& entry : racers_->Objects()) {
    BaseObject* racer = entry.Lock();
    auto* identity = racer ? racer->Component<PlayerIdentity>() : nullptr;
    if (!identity) continue;
    const int id = identity->PlayerID().Value();
    const auto row = id >= 0 && static_cast<size_t>(id) < rows.size() ? rows[static_cast<size_t>(id)] : nullptr;
    // A racer without a row is not marked as told, so it is tried again on the next frame.
    if (!row) continue;
    const bool isPlayer = id == playerId_->Value();
    if (std::find(toldRacers_.begin(), toldRacers_.end(), id) == toldRacers_.end()) {
      toldRacers_.push_back(id);
      Say(world_, "racer " + std::to_string(id) + " joins: " + NameOf(*row) +
                      (row->countryCode.empty() ? std::string(", no country yet") : ", from " + row->countryCode));
      // Remembered from the joining line, so the branch below speaks only when the country differs
      // from what was told.
      if (isPlayer) playerCountry_ = row->countryCode;
    } else if (isPlayer && row->countryCode != playerCountry_) {
      // The player's country comes with the location answer, a frame or so after the racer.
      playerCountry_ = row->countryCode;
      Say(world_, "the player's country: " + playerCountry_);
    }
  }
}

void SessionNarrator::TellRoundStart() {
  if (!racers_ || !round_) return;
  bool moving = false;
  std::string names;
  for (const auto& entry : racers_->Objects())
    if (BaseObject* racer = entry.Lock())
      if (const auto* identity = racer->Component<PlayerIdentity>()) {
        moving = moving || identity->CanMove().Value();
        names += (names.empty() ? "" : ", ") + NameOf(identity->PlayerID().Value());
      }
  // The countdown's end lets every racer go at once; one that stood up again after a knock-out
  // while all the others were out too starts nothing.
  const bool began = moving && !anyMoving_;
  // Updated before any return below, since the next frame needs it to see the change from standing
  // to moving.
  anyMoving_ = moving;
  const float stamp = roundStart_ ? roundStart_->Value() : 0.0f;
  // The round number alone is not enough: a round raced again keeps its number but has a new start
  // time and is told, while a racer standing up again changes neither and is not.
  if (!began || (round_->Value() == toldRound_ && stamp == toldRoundStart_)) return;
  toldRound_ = round_->Value();
  toldRoundStart_ = stamp;
  // Taken at the first round only, as the level TellScene later compares with to tell a win from a
  // loss.
  if (!raced_ && level_) sessionLevel_ = level_->Value();
  raced_ = true;
  roundOn_ = true;
  pastFinish_ = false;
  // Sound effects are told afresh in each round.
  toldClips_.clear();
  const int racing = RacersThisRound();
  // The last round still has two racers, so there is one round fewer than players. With 5 players,
  // round value 0 reads "round 1 of 4" with 5 racers, and round value 3 has 2 and is "the final".
  const int rounds = maxPlayers_ ? maxPlayers_->Value() - 1 : 0;
  Say(world_, (racing == 2 ? std::string("the final") : "round " + std::to_string(round_->Value() + 1) + " of " + std::to_string(rounds)) +
                  " begins: " + std::to_string(racing) + " racers (" + names + "); the last one left is eliminated");
  engine::SceneObject* track = Track();
  if (!track) return;
  std::string chunks;
  for (const engine::Transform* chunk : track->GetTransform().Children()) chunks += (chunks.empty() ? "" : ", ") + chunk->Object().Name();
  Say(world_, "the track: " + chunks);
}

void SessionNarrator::TellFinishers() {
  const auto* handler = Handler(world_);
  if (!handler) return;
  const auto& completed = handler->CompletedPlayers();
  if (completed.size() < toldFinishers_) toldFinishers_ = 0;  // a new round, or the round raced again
  if (toldFinishers_ == 0) pastFinish_ = false;
  // `toldFinishers_` is both the count already told and the next index, so each call goes on where
  // the last one stopped. A finisher whose object is gone gets no line but still takes its place
  // in the count.
  for (; toldFinishers_ < completed.size(); ++toldFinishers_) {
    const PlayerIdentity* identity = completed[toldFinishers_].Lock();
    if (!identity) continue;
    const int id = identity->PlayerID().Value();
    // The list hands out const identities, and the cast is only there to reach the racer's
    // container; nothing is changed through it here.
    BaseObject& racer = const_cast<PlayerIdentity*>(identity)->Container().Get();
    const std::string place = Ordinal(toldFinishers_ + 1);
    // The player's crossing decides the round at once: the racers still out there are ranked
    // behind it as they stand.
    if (pastFinish_) {
      // If the player crosses as 3rd, the entry at index 3 is told as "placed 4th" with the line
      // it stands on.
      Say(world_, NameOf(id) + " is placed " + place + ", still on line " + std::to_string(LineOf(racer)));
      continue;
    }
    // Set after the test above, so the player's own line still reads as a crossing and only those
    // behind it as placed.
    if (id == PlayerId()) pastFinish_ = true;
    Say(world_, NameOf(id) + " crosses the finish line: " + place);
  }
}

void SessionNarrator::TellEliminations() {
  const auto* table = table_ ? table_->Value().get() : nullptr;
  if (!table) return;
  const auto& lost = table->LostPlayers();
  // Slots match the table's rounds one to one. New ones start as null, and when the table gets
  // shorter the told entries beyond its end are forgotten.
  toldLost_.resize(lost.size(), nullptr);
  for (size_t r = 0; r < lost.size(); ++r) {
    const GameLogic::Data::SessionPlayerEntry* entry = lost[r].get();
    // The entry's address shows whether it was told: an empty slot is skipped, and a different
    // entry in the same slot is told.
    if (!entry || entry == toldLost_[r]) continue;
    toldLost_[r] = entry;
    roundOn_ = false;
    const bool isPlayer = entry->PlayerID == PlayerId();
    // The slot index is the round counted from 0. With 5 players, index 0 is "round 1", and index
    // 3 leaves 5 - 3 = 2, the final.
    const bool final = maxPlayers_ && maxPlayers_->Value() - static_cast<int>(r) == 2;
    Say(world_, NameOf(*entry) + " is the one left over and is eliminated in " +
                    (final ? std::string("the final") : "round " + std::to_string(r + 1)) +
                    (isPlayer ? ": the game offers a revive for a video" : ""));
  }
}

void SessionNarrator::TellKnockOuts() {
  if (!racers_) return;
  // Between the decision and the next round, a racer released from a knock-out may stand up
  // and be stopped again: that is no knock-out.
  const bool playerLost = playerLost_ && playerLost_->Value();
  // Marks all racers as absent; the loop below marks those still in the list, and the last loop
  // deals with the rest.
  for (auto& seen : seen_) seen.listed = false;
  for (const auto& entry : racers_->Objects()) {
    BaseObject* racer = entry.Lock();
    auto* identity = racer ? racer->Component<PlayerIdentity>() : nullptr;
    if (!identity) continue;
    const int id = identity->PlayerID().Value();
    if (id < 0) continue;
    // Indexed by player id, so id 4 needs five slots. The reference is taken only after resizing,
    // which may move the entries.
    if (seen_.size() <= static_cast<size_t>(id)) seen_.resize(static_cast<size_t>(id) + 1);
    Seen& seen = seen_[static_cast<size_t>(id)];
    const bool canMove = identity->CanMove().Value();
    // Stopped while racing, not by a finish nor by the round's decision: a hazard knocked it out.
    if (roundOn_ && seen.canMove && !canMove && !IsFinisher(id) && !playerLost) {
      // Searched only at the moment of the knock-out, and the position is read in the same frame
      // as the stop.
      const std::string by = ObstacleNear(*racer);
      Say(world_, NameOf(id) + " is knocked out" + (by.empty() ? std::string() : " by " + by) + " on line " +
                      std::to_string(LineOf(*racer)) + " and goes back to the start");
    }
    // Stored after the test, which needs the value of the frame before to see the change from
    // moving to stopped.
    seen.canMove = canMove;
    seen.listed = true;
  }
  // A racer that left the list counts as stopped, so if it comes back standing still, that is not
  // taken for a knock-out.
  for (auto& seen : seen_)
    if (!seen.listed) seen.canMove = false;
}

std::string SessionNarrator::ObstacleNear(BaseObject& racer) const {
  engine::SceneObject* trackObject = Track();
  if (!trackObject) return "";
  const engine::Transform* track = &trackObject->GetTransform();
  std::vector<GameLogic::Components::ObstacleIdentity*> obstacles;
  trackObject->GetComponentsInChildren(obstacles);
  const engine::Vec3 at = racer.Object().GetTransform().Position();
  const GameLogic::Components::ObstacleIdentity* nearest = nullptr;
  // Within a line and a half: what hit the racer is where it stands.
  float best = kNear * kNear;
  for (const auto* obstacle : obstacles) {
    // A safe obstacle cannot be the cause, however near it is.
    if (obstacle->IsSafe()) continue;
    const engine::Vec3 d = obstacle->Object().GetTransform().Position() - at;
    const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
    // Both sides are squared, which saves the root: an offset of (1, 0, 2) gives 5 and is under 9,
    // while (0, 0, 3) gives exactly 9 and is too far. The shrinking limit leaves the nearest one.
    if (distance < best) best = distance, nearest = obstacle;
  }
  if (!nearest) return "";
  // Named within its chunk, the child of the track it sits in.
  const engine::Transform* chunk = &nearest->Object().GetTransform();
  while (chunk->Parent() && chunk->Parent() != track) chunk = chunk->Parent();
  const std::string& name = nearest->Object().Name();
  // An obstacle that hangs directly on the track is its own chunk and is told by its name alone;
  // others read as chunk, slash, name.
  return &chunk->Object() == &nearest->Object() ? name : chunk->Object().Name() + "/" + name;
}

void SessionNarrator::TellLevel() {
  if (!level_ || level_->Value() == toldLevel_) return;
  Say(world_, "the player's level rises from " + std::to_string(toldLevel_) + " to " + std::to_string(level_->Value()));
  // Stored so that a change is told once; TellScene also reads it to judge the session's end.
  toldLevel_ = level_->Value();
}

// Lists the racers with their lines at most once per interval and only while at least one can
// move. A racer that is stopped at that moment is still listed.
void SessionNarrator::TellLines() {
  if (world_.Time().GameTime() < nextLineReport_ || !racers_) return;
  std::string lines;
  bool racing = false;
  for (const auto& entry : racers_->Objects()) {
    BaseObject* racer = entry.Lock();
    auto* identity = racer ? racer->Component<PlayerIdentity>() : nullptr;
    if (!identity) continue;
    racing = racing || identity->CanMove().Value();
    lines += (lines.empty() ? "" : ", ") + NameOf(identity->PlayerID().Value()) + " " + std::to_string(LineOf(*racer));
  }
  // Told while the round is on; the lobby and the result screen stand still.
  if (!racing) return;
  // Moved on only when a line is told: after a report at 12 s the next can come from 15 s, and a
  // round that begins after a longer pause is reported at once.
  nextLineReport_ = world_.Time().GameTime() + kLineReportInterval;
  Say(world_, "lines: " + lines);
}

void SessionNarrator::TellSounds() {
  // Compared clip by clip first: most frames change nothing, and those build no text.
  playingNow_.clear();
  for (const platform::NullVoice& voice : audio_.Voices()) {
    if (!voice.clip || !voice.playing) continue;
    if (voice.loop) {
      // Looping voices are gathered as the music of this frame; voices that play once are handled
      // as sound effects below.
      playingNow_.push_back({voice.clip, true});
    } else if (std::find(toldClips_.begin(), toldClips_.end(), voice.clip) == toldClips_.end()) {
      // A sound effect is told the first time it plays in a round or on a screen: the hops
      // of five racers would drown the story.
      toldClips_.push_back(voice.clip);
      Say(world_, "sound: " + voice.clip->Path());
    }
  }
  // The order of the voices counts in this comparison as well as the clips.
  if (playingNow_ == playing_) return;
  // The swap hands the old list's storage to `playingNow_`, which is cleared and filled again on
  // the next frame.
  playing_.swap(playingNow_);
  std::string text;
  for (const Playing& sound : playing_) text += (text.empty() ? "" : ", ") + sound.clip->Path();
  Say(world_, "music: " + (text.empty() ? std::string("silence") : text));
}

void SessionNarrator::TellAds() {
  const sdk::BannerState& banner = ads_.Banner();
  // Only showing and hiding are told; size and position are read at the moment the banner appears.
  if (banner.visible != bannerVisible_) {
    bannerVisible_ = banner.visible;
    Say(world_, bannerVisible_ ? "ad: a " + std::to_string(banner.size.width) + "x" + std::to_string(banner.size.height) +
                                     " banner shows at the " +
                                     (banner.position == sdk::BannerPosition::Bottom ? "bottom" : "top") + " of the screen"
                               : std::string("ad: the banner is hidden"));
  }
  const sdk::AdOverlay* overlay = ads_.Overlay();
  // Compares presence only, so one line is told when an ad comes up and one when it goes.
  if ((overlay != nullptr) == adOnScreen_) return;
  adOnScreen_ = overlay != nullptr;
  if (!overlay) {
    Say(world_, "ad: the ad leaves the screen");
    return;
  }
  char text[96];
  std::snprintf(text, sizeof text, "ad: %s on screen for %.0f s", sdk::AdFormatName(overlay->format), overlay->length);
  Say(world_, text);
}
