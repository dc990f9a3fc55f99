/*
 * Turns a language's list of terms into an ordered lookup map and refuses bad content while doing
 * so. Register describes the fields to the type registry and hands it MakeTable, which builds the
 * table from a filled description. The constructor checks and indexes each entry; after that no
 * method changes the map, and Find only reads it.
 */
#include "sdk/localization/localization_table.h"

#include <stdexcept>

#include "engine/content/type_builder.h"

namespace sdk {

namespace {

std::unique_ptr<LocalizationTable> MakeTable(const LocalizationTableDescription& description) {
  return std::make_unique<LocalizationTable>(description);
}

}  // namespace

void LocalizationTable::Register(engine::TypeRegistry& types) {
  types.Add<LocalizationTableDescription>("LocalizationTableDescription", "Localization")
      .Field("Language", &LocalizationTableDescription::Language, "the table's language")
      .Field("Terms", &LocalizationTableDescription::Terms, "every term with its text in that language");
  types.Add<LocalizationTable>("LocalizationTable", "Localization").MadeFrom(&MakeTable);
}

LocalizationTable::LocalizationTable(const LocalizationTableDescription& description) : language_(description.Language) {
  if (language_.Name.empty()) throw std::invalid_argument("the language has no Name");
  if (language_.Code.empty()) throw std::invalid_argument("the language " + language_.Name + " has no Code");
  for (size_t i = 0; i < description.Terms.size(); ++i) {
    const LocalizedTerm& entry = description.Terms[i];
    const std::string where = "Terms[" + std::to_string(i) + "]";
    if (entry.Term.empty()) throw std::invalid_argument(where + " has no Term");
    if (entry.Text.empty()) throw std::invalid_argument(where + " (\"" + entry.Term + "\") has no Text");
    // emplace leaves an existing key alone and returns false, so a repeated term stops the load
    // instead of losing its second text.
    if (!texts_.emplace(entry.Term, entry.Text).second)
      throw std::invalid_argument(where + ": the term \"" + entry.Term + "\" is listed twice");
  }
}

// The returned pointer leads into the map, so it must not outlive the table.
const std::string* LocalizationTable::Find(std::string_view term) const {
  const auto it = texts_.find(term);
  return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace sdk
