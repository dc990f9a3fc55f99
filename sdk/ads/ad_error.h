// An error the ad mediation SDK reports with a failed load or show.
#pragma once

#include <string>

namespace sdk {

struct AdError {
  int code = 0;
  std::string description;

  // "code: 509, description: No ads to show"
  std::string ToString() const;
};

}  // namespace sdk
