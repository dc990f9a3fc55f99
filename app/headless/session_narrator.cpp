#include "app/headless/session_narrator.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_clip.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/time.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/controllers/controllers_core.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/core/variables/int_variable.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"
#include "game/session/session_players_variable.h"
#include "engine/ui/text_element.h"
#include "engine/ui/text_label.h"
#include "game/track/chunks/chunk_spawner.h"
#include "game/ui_core/ui_core.h"
#include "game/ui_core/ui_screen.h"
#include "platform/null/null_audio_output.h"
#include "sdk/ads/simulated_ad_mediation.h"

namespace {

// Seconds of game time between two reports of the player's line.
constexpr double kLineReportInterval = 3.0;

using GameCore::BaseObjects::BaseObject;
using GameLogic::Components::PlayerIdentity;

}  // namespace

SessionNarrator::SessionNarrator(engine::World& world, engine::ContentLibrary& library,
                                 const platform::NullAudioOutput& audio, const sdk::SimulatedAdMediation& ads)
    : world_(world),
      audio_(audio),
      ads_(ads),
      racers_(library.FindAsset<GameCore::RuntimeLists::RuntimeList>("lists/racers")),
      playerId_(library.FindAsset<GameCore::Variables::IntVariable>("variables/actual_player_id")),
      table_(library.FindAsset<GameLogic::Data::SessionPlayersVariable>("variables/session_players")) {}

void SessionNarrator::Say(const engine::World& world, const std::string& text) {
  std::printf("[%6.2fs] %s\n", world.Time().GameTime(), text.c_str());
}

void SessionNarrator::Attach() {
  loadPending_ = world_.Scenes().HasPendingLoad();
  world_.SetRenderCallback([this](engine::World& world) { loadPending_ = loadPending_ || world.Scenes().HasPendingLoad(); });
}

void SessionNarrator::Frame() {
  TellScene();
  TellRacers();
  TellPlayerLine();
  TellFinish();
  TellSounds();
  TellAds();
}

void SessionNarrator::TellAds() {
  const sdk::BannerState& banner = ads_.Banner();
  if (banner.visible != bannerVisible_) {
    bannerVisible_ = banner.visible;
    Say(world_, bannerVisible_ ? "ad: a " + std::to_string(banner.size.width) + "x" + std::to_string(banner.size.height) +
                                     " banner shows at the " +
                                     (banner.position == sdk::BannerPosition::Bottom ? "bottom" : "top") + " of the screen"
                               : std::string("ad: the banner is hidden"));
  }
  const sdk::AdOverlay* overlay = ads_.Overlay();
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

void SessionNarrator::TellScene() {
  if (!loadPending_) return;
  loadPending_ = false;
  toldRacers_.clear();
  playerCountry_.clear();
  pastFinish_ = false;
  Say(world_, "scene " + std::to_string(world_.Scenes().ActiveSceneIndex()) + " \"" +
                  world_.Scenes().ActiveScene().Name() + "\" loaded");
  FollowScreens();
}

void SessionNarrator::FollowScreens() {
  screens_ = {};
  for (engine::Component* component : world_.AllComponents())
    if (auto* core = dynamic_cast<UIC::UICore*>(component); core && !core->IsDestroyed()) screens_ = *core;
  // The core goes with its scene, and its listeners with it.
  if (UIC::UICore* core = screens_.Lock()) core->OnShowScreen().AddListener([this](int id) { TellScreen(id); });
}

void SessionNarrator::TellScreen(int id) {
  UIC::UICore* core = screens_.Lock();
  UIC::UIScreen* screen = core ? core->CurrentScreen() : nullptr;
  if (!screen) return;
  std::vector<engine::TextElement*> texts;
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
}

int SessionNarrator::ListedRacers() const { return racers_ ? static_cast<int>(racers_->Objects().size()) : 0; }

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
    if (!row) continue;
    const bool isPlayer = id == playerId_->Value();
    if (std::find(toldRacers_.begin(), toldRacers_.end(), id) == toldRacers_.end()) {
      toldRacers_.push_back(id);
      Say(world_, "racer " + std::to_string(id) + " \"" + row->Name + "\" (" +
                      (row->countryCode.empty() ? std::string("no country yet") : row->countryCode) + ") joins" +
                      (isPlayer ? ": that is the player" : ""));
      if (isPlayer) playerCountry_ = row->countryCode;
    } else if (isPlayer && row->countryCode != playerCountry_) {
      // The player's country comes with the location answer, a frame or so after the racer.
      playerCountry_ = row->countryCode;
      Say(world_, "the player's country: " + playerCountry_);
    }
  }
}

void SessionNarrator::TellPlayerLine() {
  if (world_.Time().GameTime() < nextLineReport_) return;
  BaseObject* player = Player();
  if (!player) return;
  nextLineReport_ = world_.Time().GameTime() + kLineReportInterval;
  auto* jumpable = player->Component<GameLogic::Components::Jumpable>();
  auto* identity = player->Component<PlayerIdentity>();
  char text[96];
  std::snprintf(text, sizeof text, "player on line %d (z = %.2f)%s", jumpable ? jumpable->Jumps() : 0,
                player->Object().GetTransform().Position().z, identity->CanMove().Value() ? "" : ", waiting");
  std::string line = text;
  std::string opponents;
  for (const auto& entry : racers_->Objects()) {
    BaseObject* racer = entry.Lock();
    if (!racer || racer == player) continue;
    auto* hops = racer->Component<GameLogic::Components::Jumpable>();
    opponents += (opponents.empty() ? "" : ", ") + std::to_string(hops ? hops->Jumps() : 0);
  }
  if (!opponents.empty()) line += "; opponents on lines " + opponents;
  Say(world_, line);
}

void SessionNarrator::TellFinish() {
  auto* core = GameCore::Controllers::ControllersCore::Instance(world_);
  auto* track = core ? core->Controller<GameLogic::Controllers::ChunkSpawner>() : nullptr;
  engine::SceneObject* finish = track ? track->FinishChunk().Lock() : nullptr;
  BaseObject* player = pastFinish_ || !finish ? nullptr : Player();
  if (!player || player->Object().GetTransform().Position().z < finish->GetTransform().Position().z) return;
  pastFinish_ = true;
  auto* jumpable = player->Component<GameLogic::Components::Jumpable>();
  Say(world_, "the player reaches the finish line on line " + std::to_string(jumpable ? jumpable->Jumps() : 0) +
                  "; the finish zone that decides the round is not built yet, so the round goes on");
}

void SessionNarrator::TellSounds() {
  // Compared clip by clip first: most frames change nothing, and those build no text.
  playingNow_.clear();
  for (const platform::NullVoice& voice : audio_.Voices())
    if (voice.clip && voice.playing) playingNow_.push_back({voice.clip, voice.loop});
  if (playingNow_ == playing_) return;
  playing_.swap(playingNow_);
  std::string text;
  for (const Playing& sound : playing_) text += (text.empty() ? "" : ", ") + sound.clip->Path() + (sound.loop ? " (loop)" : "");
  Say(world_, "sound: " + (text.empty() ? std::string("silence") : text));
}
