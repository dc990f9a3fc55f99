/*
 * Registers the two text fields of a table entry; the check for empty ones is made in
 * LocalizationTable's constructor.
 */
#include "sdk/localization/localized_term.h"

#include "engine/content/type_builder.h"

namespace sdk {

void LocalizedTerm::Register(engine::TypeRegistry& types) {
  types.Add<LocalizedTerm>("LocalizedTerm", "Localization")
      .Field("Term", &LocalizedTerm::Term, "the key designers name in a localized text")
      .Field("Text", &LocalizedTerm::Text, "what players read in this language");
}

}  // namespace sdk
