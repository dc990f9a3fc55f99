// Reminds an absent player to come back: each time the application goes to the background one
// local notification is scheduled per configured delay (in days, fractions allowed), and each
// time it comes back, and once at start, every notification of the app is cancelled. The
// reminders go out on the channel registered at start. Survives scene loads.
//
// The texts are m_AlertTitle and m_AlertBody as written unless a term is set for them, in which
// case the current language's text of the term is sent.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "sdk/localization/localized_string.h"

namespace engine {
class TypeRegistry;
}

class LocalNotifications : public engine::Component {
 public:
  static void Register(engine::TypeRegistry& types);

  static constexpr const char* kChannelId = "channel_id";

  void CancelAllLocalNotifications();
  // One reminder per delay, fired that many days from now, in the order of the list.
  void SetupNotifications();

  void OnCreated() override;
  void Start() override;
  void OnApplicationPaused(bool paused) override;

  std::vector<float> m_LocalTimersInDays;
  // Both begin with the Cyrillic capital Es (U+0421), the rest Latin.
  std::string m_AlertTitle = "\u0421ome back and complete the round!";
  std::string m_AlertBody = "\u0421ome back and complete the round!";
  sdk::LocalizedString m_AlertTitleTerm;
  sdk::LocalizedString m_AlertBodyTerm;

 private:
  std::string Text(const std::string& plain, const sdk::LocalizedString& term);
};
