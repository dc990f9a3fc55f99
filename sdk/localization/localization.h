// The localization package of the game: the languages of the content's tables with their
// enabled flags, the current language, and localized terms resolved to text in it.
//
// The current language is kept in the preference store under "language" (its code). At start
// it is the stored one when that is still offered, else the device's language when the tables
// have it, else the first enabled language. A term the current table lacks shows as its key
// and is reported once per key and language with a warning; an empty term shows "[no term]".
// A label is never left empty.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/common/sdk_event.h"
#include "sdk/localization/language_data.h"

namespace engine {
class Log;
class PreferenceStore;
}  // namespace engine

namespace sdk {

class LanguageSource;
class LocalizationTable;

class Localization {
 public:
  static constexpr std::string_view kPreferenceKey = "language";

  // `source`, `preferences` and `log` must outlive it. Throws std::invalid_argument when the
  // source lists a missing table, two tables of one language, or no enabled language.
  Localization(const LanguageSource& source, engine::PreferenceStore& preferences, engine::Log& log,
               std::string_view deviceLanguageCode = {});

  // Every language, in the source's order.
  std::vector<LanguageData> Languages() const;
  // The names of the languages, in order; the disabled ones left out when asked.
  std::vector<std::string> GetAllLanguages(bool skipDisabled = true) const;
  const std::string& CurrentLanguage() const;
  const std::string& CurrentLanguageCode() const;
  // Switches to an enabled language by name, stores the choice and raises LanguageChanged;
  // false, with nothing changed, for any other name.
  bool SetCurrentLanguage(std::string_view name);

  // The term's text in the current language; the term itself when it has none.
  const std::string& Translate(std::string_view term) const;

  // Raised after every change of the current language, so shown texts can be redone.
  SdkEvent<> LanguageChanged;

 private:
  const LocalizationTable* Table(std::string_view name) const;

  std::vector<const LocalizationTable*> tables_;
  const LocalizationTable* current_ = nullptr;
  engine::PreferenceStore& preferences_;
  engine::Log& log_;
  // Missing terms already reported, by language code and term; the term is what Translate returns.
  mutable std::map<std::string, std::string, std::less<>> missing_;
  mutable bool noTermReported_ = false;
};

// The device's language code from the locale in force ("ru_RU.UTF-8" → "ru"); empty for "C",
// "POSIX" or no locale.
std::string LanguageCodeFromLocale(std::string_view locale);

}  // namespace sdk
