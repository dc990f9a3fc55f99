/*
 * Exposes mTerm to content and resolves it through the Localization passed at each call; no text
 * is cached here, so a language change needs no refresh.
 */
#include "sdk/localization/localized_string.h"

#include "engine/content/type_builder.h"
#include "sdk/localization/localization.h"

namespace sdk {

void LocalizedString::Register(engine::TypeRegistry& types) {
  types.Add<LocalizedString>("LocalizedString", "Localization")
      .Field("mTerm", &LocalizedString::mTerm, "the term of the localization tables whose text is shown");
}

const std::string& LocalizedString::ToString(const Localization& localization) const {
  return localization.Translate(mTerm);
}

}  // namespace sdk
