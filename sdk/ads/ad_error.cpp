/*
 * Formats an ad error as text, its description unchanged and last.
 */
#include "sdk/ads/ad_error.h"

namespace sdk {

std::string AdError::ToString() const { return "code: " + std::to_string(code) + ", description: " + description; }

}  // namespace sdk
