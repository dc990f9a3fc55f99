/*
 * Gathers the Register calls of the content types into one entry point. LanguageData and
 * LocalizedTerm are registered before LocalizationTable, whose description is made of them.
 */
#include "sdk/sdk_types.h"

#include "sdk/camera/camera_shake_impulse.h"
#include "sdk/localization/language_data.h"
#include "sdk/localization/language_source.h"
#include "sdk/localization/localization_table.h"
#include "sdk/localization/localized_string.h"
#include "sdk/localization/localized_term.h"

namespace sdk {

void RegisterSdkTypes(engine::TypeRegistry& types) {
  CameraShakeImpulse::Register(types);
  LanguageData::Register(types);
  LocalizedTerm::Register(types);
  LocalizationTable::Register(types);
  LanguageSource::Register(types);
  LocalizedString::Register(types);
}

}  // namespace sdk
