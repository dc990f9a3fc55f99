/*
 * Checks how a browser language tag becomes the environment that the locale code reads.
 * LocaleFromLanguageTag turns the tag into a POSIX style name, BrowserEnvironment offers that as
 * LANG, and LocaleCountry takes the country from there. A malformed tag gives nullopt at each
 * stage, not a partial locale.
 */
#include "platform/web/core/browser_environment.h"

#include <gtest/gtest.h>

#include "sdk/geo/locale_country.h"

namespace {

struct TagCase {
  const char* name;
  const char* tag;
  std::optional<std::string> locale;
  // Can be nullopt beside a valid locale: es-419 keeps 419 as its region, but LocaleCountry finds
  // no country in a number.
  std::optional<std::string> country;
};

class LanguageTags : public testing::TestWithParam<TagCase> {};

TEST_P(LanguageTags, BecomeTheLocaleAndTheCountry) {
  const TagCase& c = GetParam();
  EXPECT_EQ(platform::LocaleFromLanguageTag(c.tag), c.locale);
  const platform::Environment environment = platform::BrowserEnvironment("/user", c.tag);
  EXPECT_EQ(environment("LANG"), c.locale);
  EXPECT_EQ(sdk::LocaleCountry(environment), c.country);
}

// Script and variant subtags are dropped and case is normalised: zh-Hans-CN becomes zh_CN.UTF-8
// and EN-us becomes en_US.UTF-8. The name field ends up in the test name, so it must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Browser, LanguageTags,
    testing::Values(TagCase{"LanguageAndRegion", "de-DE", "de_DE.UTF-8", "DE"},
                    TagCase{"LanguageOnly", "fr", "fr.UTF-8", std::nullopt},
                    TagCase{"ScriptBeforeRegion", "zh-Hans-CN", "zh_CN.UTF-8", "CN"},
                    TagCase{"SerbianLatin", "sr-Latn-RS", "sr_RS.UTF-8", "RS"},
                    TagCase{"NumericRegion", "es-419", "es_419.UTF-8", std::nullopt},
                    TagCase{"CaseAsTyped", "EN-us", "en_US.UTF-8", "US"},
                    TagCase{"VariantAfterRegion", "ca-ES-valencia", "ca_ES.UTF-8", "ES"},
                    TagCase{"Empty", "", std::nullopt, std::nullopt},
                    TagCase{"OneLetter", "e", std::nullopt, std::nullopt},
                    TagCase{"EmptySubtag", "de--DE", std::nullopt, std::nullopt},
                    TagCase{"NotALanguage", "12-DE", std::nullopt, std::nullopt},
                    TagCase{"Punctuation", "de-DE;x", std::nullopt, std::nullopt},
                    TagCase{"NewLine", "de-DE\n", std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<TagCase>& info) { return info.param.name; });

TEST(BrowserEnvironment, PutsThePlayersFilesBelowTheStorageRootAndSetsNothingElse) {
  const platform::Environment environment = platform::BrowserEnvironment("/user", "ru-RU");
  EXPECT_EQ(environment("HOPRACE_HOME"), "/user");
  for (const char* unset : {"HOME", "XDG_CONFIG_HOME", "LC_ALL", "LC_MESSAGES", "PATH"}) EXPECT_EQ(environment(unset), std::nullopt) << unset;
  // With LC_ALL and LC_MESSAGES unset, LANG decides.
  EXPECT_EQ(sdk::LocaleInForce(environment), "ru_RU.UTF-8");
}

}  // namespace
