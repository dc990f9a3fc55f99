// The list of localization tables, one per language, in the order the language button cycles
// through them: content/localization/languages.json.
#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/core/handle.h"
#include "sdk/localization/localization_table.h"

namespace engine {
class TypeRegistry;
}

namespace sdk {

class LanguageSource final : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  // Where the front ends find the game's list.
  static constexpr const char* kContentPath = "localization/languages";

  std::vector<engine::Handle<LocalizationTable>> _tables;
};

}  // namespace sdk
