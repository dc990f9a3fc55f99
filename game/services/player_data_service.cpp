/*
 * Init copies five preferences into shared variables and Save copies them back; in between, the
 * variables hold the live values and the store may lag behind. The application callbacks all end
 * in Save, which overwrites the five keys with whatever the variables hold. Init therefore has to
 * run before the first Save, or stored values would be replaced by variables that were not loaded.
 */
#include "game/services/player_data_service.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/services/preference_keys.h"

namespace GameLogic::Services {

namespace keys = PreferenceKeys;

void PlayerDataService::Register(engine::TypeRegistry& types) {
  types.Add<PlayerDataService>("PlayerDataService", "GameLogic.Services")
      .Base<GameCore::Services::AService>()
      .Field("_playerLevel", &PlayerDataService::_playerLevel, "the player's level, stored as \"playerLevel\"")
      .Field("_playerName", &PlayerDataService::_playerName, "the player's nickname, stored as \"playerName\"")
      .Field("_musicEnabled", &PlayerDataService::_musicEnabled, "the music switch, stored as \"musicEnabled\"")
      .Field("_soundEnabled", &PlayerDataService::_soundEnabled, "the sound switch, stored as \"soundEnabled\"")
      .Field("_adsEnabled", &PlayerDataService::_adsEnabled,
             "whether the result screen may show interstitials, stored as \"ads\"");
}

void PlayerDataService::Init() {
  const engine::PreferenceStore& store = World().Preferences();
  _playerLevel.SetValue(store.GetInt(keys::PlayerLevel, keys::PlayerLevelDefault));
  _playerName.SetValue(store.GetString(keys::PlayerName, keys::PlayerNameDefault));
  // Switches travel as integers: an absent key yields the default 1 and reads as on, while a stray
  // 2 reads as off and becomes 0 at the next Save.
  _musicEnabled.SetValue(store.GetInt(keys::MusicEnabled, keys::SwitchDefault) == 1);
  _soundEnabled.SetValue(store.GetInt(keys::SoundEnabled, keys::SwitchDefault) == 1);
  _adsEnabled.SetValue(store.GetInt(keys::AdsEnabled, keys::SwitchDefault) == 1);
}

void PlayerDataService::OnApplicationQuit() {
  AService::OnApplicationQuit();
  Save();
}

// Resuming does nothing, because the variables kept their values in memory and are newer than the
// store.
void PlayerDataService::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void PlayerDataService::OnApplicationFocus(bool focused) {
  if (!focused) Save();
}

void PlayerDataService::Save() {
  // Every value is read before the first is written: a missing variable fails the save
  // without leaving a part of it in the store.
  const int level = _playerLevel.Value();
  const std::string& name = _playerName.Value();
  const int music = _musicEnabled.Value() ? 1 : 0;
  const int sound = _soundEnabled.Value() ? 1 : 0;
  const int ads = _adsEnabled.Value() ? 1 : 0;
  engine::PreferenceStore& store = World().Preferences();
  store.SetInt(keys::PlayerLevel, level);
  store.SetString(keys::PlayerName, name);
  store.SetInt(keys::MusicEnabled, music);
  store.SetInt(keys::SoundEnabled, sound);
  store.SetInt(keys::AdsEnabled, ads);
  // The setters and this call are separate steps, so one save at the end covers the five values
  // together.
  store.Save();
}

}  // namespace GameLogic::Services
