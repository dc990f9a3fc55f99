/*
 * Gives LocaleCountry made-up environments and checks which country it reads from them. The lookup
 * is passed in as a function, so the tests leave the real process environment alone and do not
 * depend on the machine's locale.
 */
#include "sdk/geo/locale_country.h"

#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace sdk {
namespace {

EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
  // The returned function owns the map, so it stays usable after the argument is gone. A variable
  // set to "" comes back as an empty string and an absent one as no value, which lets the table
  // tell the two apart.
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    const auto it = variables.find(std::string(name));
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

TEST(LocaleCountry, TakesTheTerritoryOfTheFirstSetLocaleVariable) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    std::optional<std::string> country;
  };
  // LC_ALL, LC_MESSAGES and LANG are tried in that order, and the first non-empty one decides
  // alone. With LC_ALL at "C", LANG's "en_US.UTF-8" is not consulted and there is no country. In
  // "ca_ES.UTF-8@valencia" the part between the underscore and the dot gives ES.
  const Case cases[] = {
      {"LC_ALL beats LANG", {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "DE"},
      {"LC_ALL beats LC_MESSAGES", {{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "it_IT"}}, "FR"},
      {"LC_MESSAGES beats LANG", {{"LC_MESSAGES", "it_IT.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "IT"},
      {"an empty variable counts as unset", {{"LC_ALL", ""}, {"LANG", "pt_BR"}}, "BR"},
      {"C in LC_ALL wins and has no territory", {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, std::nullopt},
      {"POSIX", {{"LANG", "POSIX"}}, std::nullopt},
      {"C.UTF-8", {{"LANG", "C.UTF-8"}}, std::nullopt},
      {"nothing set", {}, std::nullopt},
      {"only an empty LANG", {{"LANG", ""}}, std::nullopt},
      {"codeset", {{"LANG", "en_US.UTF-8"}}, "US"},
      {"plain", {{"LANG", "pt_BR"}}, "BR"},
      {"modifier", {{"LANG", "sr_RS@latin"}}, "RS"},
      {"codeset and modifier", {{"LANG", "ca_ES.UTF-8@valencia"}}, "ES"},
      {"lower-case territory", {{"LANG", "en_gb"}}, "GB"},
      {"language alone", {{"LANG", "de"}}, std::nullopt},
      {"numeric region", {{"LANG", "es_419.UTF-8"}}, std::nullopt},
      {"other variables are not read", {{"LC_CTYPE", "de_DE.UTF-8"}, {"LANGUAGE", "de_DE"}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LocaleCountry(Environment(c.environment)), c.country);
  }
}

}  // namespace
}  // namespace sdk
