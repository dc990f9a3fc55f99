// One racer of the session: its id, country code and display name. An entry is shared: the
// same object sits in the table of session players and, once eliminated, in the lost ones.
#pragma once

#include <string>

namespace GameLogic::Data {

class SessionPlayerEntry {
 public:
  int PlayerID = 0;
  std::string countryCode;
  std::string Name;
};

}  // namespace GameLogic::Data
