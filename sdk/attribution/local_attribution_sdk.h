// The attribution SDK of desktop and headless runs: it records what it was given and reports
// its initialisation in the engine log. The dev key is a secret and never reaches the log in
// the clear: at most its first two characters, followed by "…".
#pragma once

#include <string>

#include "sdk/attribution/attribution_sdk.h"

namespace engine {
class Log;
}

namespace sdk {

class LocalAttributionSdk final : public AttributionSdk {
 public:
  explicit LocalAttributionSdk(engine::Log& log) : log_(log) {}

  void SetDevKey(std::string devKey) override { devKey_ = std::move(devKey); }
  void SetAppId(std::string appId) override { appId_ = std::move(appId); }
  void Init(std::string devKey, std::string callbackObjectName) override;

  const std::string& DevKey() const { return devKey_; }
  const std::string& AppId() const { return appId_; }
  const std::string& CallbackObjectName() const { return callbackObjectName_; }
  bool IsInitialized() const { return initialized_; }

 private:
  engine::Log& log_;
  std::string devKey_;
  std::string appId_;
  std::string callbackObjectName_;
  bool initialized_ = false;
};

}  // namespace sdk
