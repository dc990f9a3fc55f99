// The texts of one language, a data asset in content/localization/. Made whole from its
// description, so a table with no language name or code, a term listed twice, an empty term
// or an empty text is refused when the content is loaded or validated, naming the term.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "sdk/localization/language_data.h"
#include "sdk/localization/localized_term.h"

namespace engine {
class TypeRegistry;
}

namespace sdk {

struct LocalizationTableDescription {
  LanguageData Language;
  std::vector<LocalizedTerm> Terms;
};

class LocalizationTable final : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  // Throws std::invalid_argument saying what is wrong with the description.
  explicit LocalizationTable(const LocalizationTableDescription& description);

  const LanguageData& Language() const { return language_; }
  // The term's text, or nullptr when the table lacks it.
  const std::string* Find(std::string_view term) const;
  // Every term with its text, ordered by term.
  const std::map<std::string, std::string, std::less<>>& Texts() const { return texts_; }

 private:
  LanguageData language_;
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace sdk
