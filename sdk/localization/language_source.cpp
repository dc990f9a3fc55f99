/*
 * Registers the asset type that lists the localization tables, exposing its single field of table
 * handles.
 */
#include "sdk/localization/language_source.h"

#include "engine/content/type_builder.h"

namespace sdk {

void LanguageSource::Register(engine::TypeRegistry& types) {
  types.Add<LanguageSource>("LanguageSource", "Localization")
      .Field("_tables", &LanguageSource::_tables, "one table per language, in the order the language button cycles");
}

}  // namespace sdk
