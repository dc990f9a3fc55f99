/*
 * Reads the whole text as one unsigned number and gives nothing for empty, signed, partly numeric,
 * overflowing or out-of-range input.
 */
#include "app/headless/whole_number.h"

#include <charconv>

std::optional<uint64_t> WholeNumber(std::string_view text, uint64_t min, uint64_t max) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min || value > max)
    return std::nullopt;
  return value;
}
