// The tutorial steps the social SDK's tutorial-completion event reports; the game reports only
// the first run of the app, as Start.
#pragma once

#include <cstdint>
#include <string_view>

enum class TutorialState : int32_t { Start = 0 };

// The state's own name, which is the event's content id: "Start".
std::string_view TutorialStateName(TutorialState state);
