#include "sdk/attribution/local_attribution_sdk.h"

#include <utility>

#include "engine/log/log.h"

namespace sdk {

namespace {

// Short keys would be given away by two characters, so they show nothing at all.
std::string MaskSecret(const std::string& secret) {
  if (secret.empty()) return "(none)";
  if (secret.size() < 8) return "…";
  return secret.substr(0, 2) + "…";
}

}  // namespace

void LocalAttributionSdk::Init(std::string devKey, std::string callbackObjectName) {
  devKey_ = std::move(devKey);
  callbackObjectName_ = std::move(callbackObjectName);
  initialized_ = true;
  log_.Info("Attribution SDK initialised: app id \"" + appId_ + "\", dev key " + MaskSecret(devKey_) +
            ", callbacks to \"" + callbackObjectName_ + "\"");
}

}  // namespace sdk
