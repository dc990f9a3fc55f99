// The device's country as the desktop knows it: the territory of the system locale. The
// locale is the first set (non-empty) one of LC_ALL, LC_MESSAGES and LANG, read through an
// environment lookup so tests need not touch the process environment.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The value of an environment variable; nothing when it is not set. The same type as
// platform::Environment: the front end passes platform::ProcessEnvironment().
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The territory of a locale name language[_territory][.codeset][@modifier], upper case:
// "de_DE.UTF-8" → "DE", "sr_RS@latin" → "RS"; nothing for "C", "POSIX", a locale without a
// territory, or a territory that is not two letters ("es_419").
std::optional<std::string> TerritoryFromLocale(std::string_view locale);

// The locale in force: the first set (non-empty) one of LC_ALL, LC_MESSAGES and LANG.
std::optional<std::string> LocaleInForce(const EnvironmentLookup& environment);

// The territory of the locale in force in `environment`; nothing when none is set or it has
// no territory.
std::optional<std::string> LocaleCountry(const EnvironmentLookup& environment);

}  // namespace sdk
