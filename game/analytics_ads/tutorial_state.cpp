/*
 * Gives a tutorial state's name as text and throws std::invalid_argument for any value but Start.
 */
#include "game/analytics_ads/tutorial_state.h"

#include <stdexcept>
#include <string>

std::string_view TutorialStateName(TutorialState state) {
  switch (state) {
    case TutorialState::Start:
      return "Start";
  }
  throw std::invalid_argument("TutorialState " + std::to_string(static_cast<int32_t>(state)) + " has no name");
}
