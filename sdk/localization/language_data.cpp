/*
 * Registers LanguageData and its three members with the engine's type registry, pairing each field
 * name with a member pointer and a description.
 */
#include "sdk/localization/language_data.h"

#include "engine/content/type_builder.h"

namespace sdk {

void LanguageData::Register(engine::TypeRegistry& types) {
  types.Add<LanguageData>("LanguageData", "Localization")
      .Field("Name", &LanguageData::Name, "the language's name as players see it, such as English or Русский")
      .Field("Code", &LanguageData::Code, "its code, such as en or ru; the stored choice and the device's language match it")
      .Field("Enabled", &LanguageData::Enabled, "whether players are offered it");
}

}  // namespace sdk
