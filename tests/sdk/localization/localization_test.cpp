/*
 * Builds small language tables in memory and checks how Localization chooses a language, switches
 * it, translates terms and refuses bad input. A LanguageSource lists the tables, and Localization
 * reads that list, the stored preference and the device's language when it is constructed. Tests
 * therefore fill the source first, and build a second Localization on the same preferences to act
 * out a restart. Missing texts are judged by counting warnings in a log sink.
 */
#include "sdk/localization/localization.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/handle.h"
#include "engine/log/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "sdk/localization/language_source.h"
#include "sdk/localization/localization_table.h"
#include "sdk/localization/localized_string.h"

namespace sdk {
namespace {

using Names = std::vector<std::string>;

// The members are public because the fault table further down calls them through a
// LocalizationTest reference from inside a derived test class, where protected access would not
// compile.
class LocalizationTest : public ::testing::Test {
 public:
  LocalizationTest() { log.AddSink(sink); }

  // A table of `name` whose texts are the terms with the code in front: "fr:Level".
  LocalizationTable& Table(const std::string& name, const std::string& code, bool enabled = true,
                           const std::vector<std::string>& terms = {"Level", "Round"}) {
    LocalizationTableDescription description{{name, code, enabled}, {}};
    for (const std::string& term : terms) description.Terms.push_back({term, code + ":" + term});
    // Holding tables by pointer keeps their addresses fixed while the vector grows, so both the
    // source's entries and the returned reference stay good. The vector is declared before the
    // source and so outlives it.
    tables.push_back(std::make_unique<LocalizationTable>(description));
    tables.back()->SetPath("localization/" + code);
    source._tables.emplace_back(tables.back().get());
    return *tables.back();
  }
  // The order matters to the tests: English is the first enabled language, and the disabled
  // Klingon sits in the middle at index 2.
  void ThreeLanguages() {
    Table("English", "en");
    Table("French", "fr");
    Table("Klingon", "tlh", false);
    Table("German", "de");
  }

  std::vector<std::unique_ptr<LocalizationTable>> tables;
  LanguageSource source;
  engine::MemoryPreferenceStore preferences;
  engine::Log log;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

TEST_F(LocalizationTest, StartsInTheStoredLanguageElseTheDevicesElseTheFirstEnabled) {
  struct Case {
    const char* stored;
    const char* device;
    const char* current;
  };
  ThreeLanguages();
  // A stored code wins only if its language is enabled. "tlh" is disabled, so the device's "de"
  // gives German; "xx" is unknown and there is no device language, so the first enabled table
  // gives English. A disabled or unknown device language falls through in the same way.
  for (const Case& c : {Case{"fr", "de", "French"}, Case{"", "de", "German"}, Case{"tlh", "de", "German"},
                        Case{"xx", "", "English"}, Case{"", "tlh", "English"}, Case{"", "pt", "English"}}) {
    SCOPED_TRACE(std::string(c.stored) + " / " + c.device);
    preferences.SetString(Localization::kPreferenceKey, c.stored);
    EXPECT_EQ(Localization(source, preferences, log, c.device).CurrentLanguage(), c.current);
  }
}

TEST_F(LocalizationTest, ListsTheLanguagesInOrderLeavingOutTheDisabledOnesWhenAsked) {
  ThreeLanguages();
  Localization l10n(source, preferences, log);
  EXPECT_EQ(l10n.GetAllLanguages(), (Names{"English", "French", "German"}));
  EXPECT_EQ(l10n.GetAllLanguages(false), (Names{"English", "French", "Klingon", "German"}));
  // Languages() keeps the disabled entries, so index 2 is Klingon here although the default list
  // of names leaves it out.
  EXPECT_FALSE(l10n.Languages()[2].Enabled);
}

TEST_F(LocalizationTest, SwitchingStoresTheChoiceAndTellsTheListenersOnlyForAnOfferedLanguage) {
  ThreeLanguages();
  Localization l10n(source, preferences, log);
  int changes = 0;
  l10n.LanguageChanged.Subscribe([&] { ++changes; });

  EXPECT_TRUE(l10n.SetCurrentLanguage("German"));
  EXPECT_EQ(l10n.CurrentLanguage(), "German");
  EXPECT_EQ(l10n.CurrentLanguageCode(), "de");
  // The code is what gets stored, although the switch was asked for by name. It is the same form
  // that the start-up choice reads back.
  EXPECT_EQ(preferences.GetString(Localization::kPreferenceKey), "de");
  EXPECT_EQ(l10n.Translate("Level"), "de:Level");
  EXPECT_EQ(changes, 1);

  // One language is disabled, one has no table and one name is empty. A refusal keeps the current
  // language and does not notify the listeners.
  for (const char* refused : {"Klingon", "Spanish", ""}) {
    EXPECT_FALSE(l10n.SetCurrentLanguage(refused)) << refused;
    EXPECT_EQ(l10n.CurrentLanguage(), "German");
  }
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Localization(source, preferences, log).CurrentLanguage(), "German") << "the next start keeps it";
}

TEST_F(LocalizationTest, AMissingTermShowsItsKeyWithOneWarningPerKeyAndLanguage) {
  // The tables have different gaps: English lacks "Round" and Russian lacks "Level".
  Table("English", "en", true, {"Level"});
  Table("Russian", "ru", true, {"Round"});
  Localization l10n(source, preferences, log);
  LocalizedString round{"Round"};
  EXPECT_EQ(round.ToString(l10n), "Round");
  EXPECT_EQ(l10n.Translate("Round"), "Round");
  // Two lookups, one through LocalizedString and one direct, share a single warning, so the record
  // of reported terms belongs to Localization.
  EXPECT_EQ(sink->Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(sink->Contains("\"Round\" has no English text"));

  l10n.SetCurrentLanguage("Russian");
  EXPECT_EQ(round.ToString(l10n), "ru:Round");
  EXPECT_EQ(l10n.Translate("Level"), "Level");
  // "Level" in Russian is a new pair of key and language and adds the second warning. The empty
  // term adds a third and is likewise reported once.
  EXPECT_EQ(sink->Count(engine::LogLevel::Warning), 2);

  EXPECT_EQ(l10n.Translate(""), "[no term]") << "never an empty label";
  EXPECT_EQ(l10n.Translate(""), "[no term]");
  EXPECT_EQ(sink->Count(engine::LogLevel::Warning), 3);
}

TEST_F(LocalizationTest, AListThatCannotServeIsRefusedNamingTheFault) {
  struct Case {
    const char* name;
    std::function<void(LocalizationTest&)> build;
    const char* says;
  };
  // The first row gives its two tables different codes, en and en2, so it is the shared name that
  // makes them clash. The last row adds an entry that points to no table.
  const std::vector<Case> cases = {
      {"two tables of one language", [](LocalizationTest& t) { t.Table("English", "en"); t.Table("English", "en2"); }, "both for the language English"},
      {"no enabled language", [](LocalizationTest& t) { t.Table("English", "en", false); }, "no language is enabled"},
      {"no tables", [](LocalizationTest&) {}, "no language is enabled"},
      {"a missing table", [](LocalizationTest& t) { t.source._tables.emplace_back(); }, "_tables[0] names no table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous row built. Its tables would otherwise join this row's list and
    // could bring up a different fault.
    tables.clear();
    source._tables.clear();
    c.build(*this);
    try {
      Localization l10n(source, preferences, log);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(LocalizationTable, RefusesADescriptionThatWouldShowAnEmptyOrAmbiguousText) {
  struct Case {
    LocalizationTableDescription description;
    const char* says;
  };
  // Positions in the messages count from zero, so the second term is Terms[1]. Its key is quoted
  // too, which helps in a long table.
  const std::vector<Case> cases = {
      {{{"", "en", true}, {}}, "no Name"},
      {{{"English", "", true}, {}}, "no Code"},
      {{{"English", "en", true}, {{"", "x"}}}, "Terms[0] has no Term"},
      {{{"English", "en", true}, {{"Level", "Level"}, {"Next", ""}}}, "Terms[1] (\"Next\") has no Text"},
      {{{"English", "en", true}, {{"Level", "Level"}, {"Level", "Stage"}}}, "\"Level\" is listed twice"},
  };
  for (const Case& c : cases) {
    try {
      LocalizationTable table(c.description);
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(LanguageCodeFromLocale, TakesTheLanguagePartInLowerCase) {
  struct Case {
    const char* locale;
    const char* code;
  };
  // The language is the part before the underscore, dot or at sign, in lower case: "sr_RS@latin"
  // gives "sr". "C" and "POSIX" name no language, and the digit in "e1_X" rules that one out;
  // these give an empty string, not an error.
  for (const Case& c : {Case{"ru_RU.UTF-8", "ru"}, Case{"en_US", "en"}, Case{"DE", "de"}, Case{"sr_RS@latin", "sr"},
                        Case{"C", ""}, Case{"POSIX", ""}, Case{"C.UTF-8", ""}, Case{"", ""}, Case{"e1_X", ""}})
    EXPECT_EQ(LanguageCodeFromLocale(c.locale), c.code) << c.locale;
}

}  // namespace
}  // namespace sdk
