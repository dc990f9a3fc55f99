/*
 * Registers the abstract base of the tappable controls with its two serialized fields, and reaches
 * the target graphic through a handle that is locked anew on each request instead of keeping a
 * plain pointer.
 */
#include "engine/ui/selectable.h"

#include "engine/content/type_builder.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::Register(TypeRegistry& types) {
  types.Add<Selectable>("Selectable", "Engine.UI")
      .Abstract()
      .Field("interactable", &Selectable::interactable_, "false: taps are taken and ignored")
      .Field("targetGraphic", &Selectable::targetGraphic_, "the graphic that shows the control")
      .Method("SetInteractable", &Selectable::SetInteractable);
}

Graphic* Selectable::TargetGraphic() const { return targetGraphic_.Lock(); }

void Selectable::SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

}  // namespace engine
