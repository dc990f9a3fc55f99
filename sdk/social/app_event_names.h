// The social SDK's standard app events and parameter keys, as its log expects them.
#pragma once

#include <string_view>

namespace sdk::app_event_names {

// Reported by SocialSdk::ActivateApp.
inline constexpr std::string_view ActivatedApp = "fb_mobile_activate_app";
// Parameters: ContentType, ContentId, Success (the integer 1 or 0).
inline constexpr std::string_view CompletedTutorial = "fb_mobile_tutorial_completion";
// Parameter: Level (text).
inline constexpr std::string_view AchievedLevel = "fb_mobile_level_achieved";

inline constexpr std::string_view ContentType = "fb_content_type";
inline constexpr std::string_view ContentId = "fb_content_id";
inline constexpr std::string_view Success = "fb_success";
inline constexpr std::string_view Level = "fb_level";

}  // namespace sdk::app_event_names
