/*
 * Derives a country from environment variables: LocaleInForce picks the locale string,
 * TerritoryFromLocale cuts the territory out of it, and LocaleCountry chains the two.
 */
#include "sdk/geo/locale_country.h"

#include <array>

#include "sdk/geo/country_code.h"

namespace sdk {

std::optional<std::string> TerritoryFromLocale(std::string_view locale) {
  const size_t end = locale.find_first_of(".@");
  // For "de_DE.UTF-8" end is 5, head is "de_DE" and the part after the underscore "DE"; with
  // neither mark, substr keeps the whole name.
  const std::string_view head = locale.substr(0, end);
  const size_t underscore = head.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  return NormalizeCountryCode(head.substr(underscore + 1));
}

std::optional<std::string> LocaleInForce(const EnvironmentLookup& environment) {
  // The order in which the C library picks the locale of messages.
  constexpr std::array<std::string_view, 3> kVariables = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (std::string_view name : kVariables) {
    std::optional<std::string> value = environment(name);
    // An empty value counts as unset and falls through to the next name.
    if (value && !value->empty()) return value;
  }
  return std::nullopt;
}

std::optional<std::string> LocaleCountry(const EnvironmentLookup& environment) {
  const std::optional<std::string> locale = LocaleInForce(environment);
  return locale ? TerritoryFromLocale(*locale) : std::nullopt;
}

}  // namespace sdk
