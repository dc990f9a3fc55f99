// The country-flag package's countries: the 249 officially assigned ISO 3166-1 alpha-2 codes,
// upper case, in alphabetical order.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace sdk {

inline constexpr size_t kCountryCodeCount = 249;

const std::array<std::string_view, kCountryCodeCount>& CountryCodes();
// Whether `code` (upper case) is one of them.
bool IsCountryCode(std::string_view code);

}  // namespace sdk
