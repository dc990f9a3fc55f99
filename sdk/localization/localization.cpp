/*
 * Picks the current language and resolves terms in it. The constructor turns the source's handles
 * into plain table pointers, refusing duplicates, and chooses a start language, so current_ is
 * never null afterwards. SetCurrentLanguage moves that pointer, and Translate reads through it,
 * falling back to the term itself.
 */
#include "sdk/localization/localization.h"

#include <stdexcept>

#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "sdk/localization/language_source.h"
#include "sdk/localization/localization_table.h"

namespace sdk {

Localization::Localization(const LanguageSource& source, engine::PreferenceStore& preferences, engine::Log& log,
                           std::string_view deviceLanguageCode)
    : preferences_(preferences), log_(log) {
  for (size_t i = 0; i < source._tables.size(); ++i) {
    const LocalizationTable* table = source._tables[i].Lock();
    if (!table) throw std::invalid_argument(source.Path() + ": _tables[" + std::to_string(i) + "] names no table");
    // Names must be unique because Table looks up by name, codes because the stored choice is
    // matched by code.
    for (const LocalizationTable* other : tables_)
      if (other->Language().Name == table->Language().Name || other->Language().Code == table->Language().Code)
        throw std::invalid_argument(source.Path() + ": " + table->Path() + " and " + other->Path() +
                                    " are both for the language " + table->Language().Name);
    tables_.push_back(table);
  }
  // An empty code matches nothing, not even a table whose own code is empty, so the next choice is
  // tried.
  auto enabledWithCode = [&](std::string_view code) -> const LocalizationTable* {
    for (const LocalizationTable* t : tables_)
      if (t->Language().Enabled && !code.empty() && t->Language().Code == code) return t;
    return nullptr;
  };
  current_ = enabledWithCode(preferences_.GetString(kPreferenceKey));
  if (!current_) current_ = enabledWithCode(deviceLanguageCode);
  // Takes the first enabled table in source order; once current_ is set, later ones are passed
  // over.
  for (const LocalizationTable* t : tables_)
    if (!current_ && t->Language().Enabled) current_ = t;
  if (!current_) throw std::invalid_argument(source.Path() + ": no language is enabled");
}

std::vector<LanguageData> Localization::Languages() const {
  std::vector<LanguageData> languages;
  for (const LocalizationTable* t : tables_) languages.push_back(t->Language());
  return languages;
}

std::vector<std::string> Localization::GetAllLanguages(bool skipDisabled) const {
  std::vector<std::string> names;
  for (const LocalizationTable* t : tables_)
    if (!skipDisabled || t->Language().Enabled) names.push_back(t->Language().Name);
  return names;
}

const std::string& Localization::CurrentLanguage() const { return current_->Language().Name; }
const std::string& Localization::CurrentLanguageCode() const { return current_->Language().Code; }

bool Localization::SetCurrentLanguage(std::string_view name) {
  const LocalizationTable* table = Table(name);
  if (!table || !table->Language().Enabled) return false;
  current_ = table;
  // The code is stored, not the name, since the constructor looks the preference up by code.
  preferences_.SetString(kPreferenceKey, table->Language().Code);
  preferences_.Save();
  // Raised last, so listeners that call Translate already get the new language.
  LanguageChanged.Raise();
  return true;
}

const std::string& Localization::Translate(std::string_view term) const {
  if (term.empty()) {
    static const std::string kNoTerm = "[no term]";
    if (!noTermReported_) log_.Warning("localization: a localized text names no term; \"" + kNoTerm + "\" is shown");
    noTermReported_ = true;
    return kNoTerm;
  }
  if (const std::string* text = current_->Find(term)) return *text;
  // The language code is part of the key so that a term is reported again in another language; the
  // separator keeps code and term apart.
  std::string key = current_->Language().Code + '\x1f' + std::string(term);
  auto found = missing_.find(key);
  if (found == missing_.end()) {
    found = missing_.emplace(std::move(key), std::string(term)).first;
    log_.Warning("localization: the term \"" + std::string(term) + "\" has no " + CurrentLanguage() +
                 " text; its key is shown instead");
  }
  // A map entry stays in place as others are added, so the returned reference remains valid.
  return found->second;
}

const LocalizationTable* Localization::Table(std::string_view name) const {
  for (const LocalizationTable* t : tables_)
    if (t->Language().Name == name) return t;
  return nullptr;
}

std::string LanguageCodeFromLocale(std::string_view locale) {
  const std::string_view head = locale.substr(0, locale.find_first_of("_.@"));
  // Tested before lowering, as "C" would otherwise pass for a language code "c".
  if (head == "C" || head == "POSIX") return {};
  std::string code;
  for (char c : head) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return {};
    // Setting bit 0x20 lowers an ASCII letter: 'R' 0x52 becomes 'r' 0x72.
    code += static_cast<char>(c | 0x20);
  }
  return code;
}

}  // namespace sdk
