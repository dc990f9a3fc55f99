// The attribution SDK as the game sees it: a dev key, an application id and initialisation
// with the name of the scene object that receives its callbacks.
#pragma once

#include <string>
#include <string_view>

namespace sdk {

class AttributionSdk {
 public:
  // The scene object name the attribution SDK sends its callbacks to.
  static constexpr std::string_view kCallbackObjectName = "AttributionCallbacks";

  virtual ~AttributionSdk() = default;
  virtual void SetDevKey(std::string devKey) = 0;
  virtual void SetAppId(std::string appId) = 0;
  virtual void Init(std::string devKey, std::string callbackObjectName) = 0;
};

}  // namespace sdk
