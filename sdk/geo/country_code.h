// A country code coming from outside (a geolocation answer, a locale, a designer list): it is
// accepted only as two ASCII letters, and then in upper case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// "de" → "DE"; anything but exactly two ASCII letters → nothing.
std::optional<std::string> NormalizeCountryCode(std::string_view code);

}  // namespace sdk
