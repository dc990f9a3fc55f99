// A whole number from a command-line argument: decimal digits only, within [min, max].
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<uint64_t> WholeNumber(std::string_view text, uint64_t min, uint64_t max);
