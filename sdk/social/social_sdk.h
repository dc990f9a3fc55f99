// The social SDK as the game sees it: initialisation with a completion callback, app
// activations and the app-event log. Everything runs on the main thread.
#pragma once

#include <functional>
#include <string_view>

#include "sdk/social/app_event.h"

namespace sdk {

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;

  virtual bool IsInitialized() const = 0;
  // Starts initialising; `onInitComplete` (may be empty) runs on the main thread once the SDK
  // is initialised. Every callback given to a pending initialisation runs, in order.
  virtual void Init(std::function<void()> onInitComplete) = 0;
  // Reports that the app was activated (started or resumed); dropped while not initialised.
  virtual void ActivateApp() = 0;
  // Logs an app event; dropped without a trace while not initialised.
  virtual void LogAppEvent(std::string_view name, float valueToSum, const AppEventParameters& parameters) = 0;
};

}  // namespace sdk
