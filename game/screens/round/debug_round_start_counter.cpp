/*
 * Counts down on a text label from a routine that Show starts and that suspends between the
 * numbers.
 */
#include "game/screens/round/debug_round_start_counter.h"

#include <string>

#include "engine/content/type_builder.h"
#include "engine/ui/text_label.h"
#include "game/players/views/required_field.h"

namespace UILogic::OnRoundScreen {

using GameLogic::Components::RequiredField;

void DebugRoundStartCounter::Register(engine::TypeRegistry& types) {
  types.Add<DebugRoundStartCounter>("DebugRoundStartCounter", "UILogic.OnRoundScreen")
      .Base<UIC::ScreenLogicExtension>()
      .Field("_text", &DebugRoundStartCounter::_text, "shows the counter");
}

void DebugRoundStartCounter::Show() {
  ScreenLogicExtension::Show();
  StartRoutine(Counter());
}

engine::Routine DebugRoundStartCounter::Counter() {
  for (int counter = 3; counter > 0; --counter) {
    // The label is fetched again on each pass instead of being held across the wait, since it may
    // be gone by the time the routine resumes.
    RequiredField(_text, *this, "_text").SetText(std::to_string(counter));
    co_await engine::WaitSeconds(1.0f);
  }
  // Reached only after the last wait, so the 1 stays up for its full second too.
  RequiredField(_text, *this, "_text").SetText("");
}

}  // namespace UILogic::OnRoundScreen
