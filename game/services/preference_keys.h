// The keys of everything the game keeps in the preference store between runs, with their
// defaults. The three switches are stored as 1 (on) and 0 (off); only exactly 1 reads as on.
#pragma once

#include <string_view>

namespace GameLogic::Services::PreferenceKeys {

inline constexpr std::string_view PlayerLevel = "playerLevel";  // int, default 0
inline constexpr int PlayerLevelDefault = 0;
inline constexpr std::string_view PlayerName = "playerName";  // string, default "player"
inline constexpr std::string_view PlayerNameDefault = "player";
inline constexpr std::string_view MusicEnabled = "musicEnabled";  // int, default 1
inline constexpr std::string_view SoundEnabled = "soundEnabled";  // int, default 1
inline constexpr std::string_view AdsEnabled = "ads";             // int, default 1
inline constexpr int SwitchDefault = 1;
inline constexpr std::string_view FirstRun = "FirstRun";  // int, default 1; 0 from the first run on
inline constexpr int FirstRunDefault = 1;

}  // namespace GameLogic::Services::PreferenceKeys
