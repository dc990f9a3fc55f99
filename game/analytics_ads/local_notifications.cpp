/*
 * Schedules reminders while the app is in the background and clears them when it returns. Start
 * first cancels whatever an earlier run left and registers the channel; after that each pause
 * calls SetupNotifications and each resume cancels everything. SetupNotifications cancels nothing
 * itself, so it relies on that alternation to keep sets of reminders from piling up.
 */
#include "game/analytics_ads/local_notifications.h"

#include <chrono>
#include <cmath>

#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "game/analytics_ads/outside_services.h"
#include "sdk/common/wall_clock.h"
#include "sdk/localization/localization.h"
#include "sdk/notifications/local_notification_service.h"

void LocalNotifications::Register(engine::TypeRegistry& types) {
  types.Add<LocalNotifications>("LocalNotifications", "")
      .Field("m_LocalTimersInDays", &LocalNotifications::m_LocalTimersInDays,
             "the delays in days (fractions allowed) after which a reminder fires; one reminder per entry")
      .Field("m_AlertTitle", &LocalNotifications::m_AlertTitle, "the reminder's title")
      .Field("m_AlertBody", &LocalNotifications::m_AlertBody, "the reminder's text")
      .Field("m_AlertTitleTerm", &LocalNotifications::m_AlertTitleTerm,
             "a localized term for the title; when set, its text replaces m_AlertTitle")
      .Field("m_AlertBodyTerm", &LocalNotifications::m_AlertBodyTerm,
             "a localized term for the text; when set, its text replaces m_AlertBody");
}

void LocalNotifications::OnCreated() { World().Scenes().SurviveLoads(Object()); }

void LocalNotifications::Start() {
  CancelAllLocalNotifications();
  // The id registered here has to be the one SetupNotifications sends with, which is why both use
  // kChannelId.
  GameLogic::OutsideServices::Of(World()).Notifications().RegisterChannel(
      {kChannelId, "Default Channel", sdk::NotificationImportance::High, "Generic notifications"});
}

void LocalNotifications::OnApplicationPaused(bool paused) {
  if (paused) SetupNotifications();
  else CancelAllLocalNotifications();
}

void LocalNotifications::CancelAllLocalNotifications() {
  GameLogic::OutsideServices::Of(World()).Notifications().CancelAllNotifications();
}

void LocalNotifications::SetupNotifications() {
  const GameLogic::OutsideServices& outside = GameLogic::OutsideServices::Of(World());
  sdk::LocalNotificationService& service = outside.Notifications();
  // Read once before the loop, so every delay counts from the same instant.
  const auto now = outside.Clock().Now();
  for (float days : m_LocalTimersInDays) {
    // NaN and infinity are refused because they have no meaningful conversion to a clock duration,
    // and negative delays because they lie in the past. Zero passes and is due at once; a refused
    // entry does not stop the later ones.
    if (!std::isfinite(days) || days < 0.0f) {
      World().Log().Warning("LocalNotifications: a delay of " + std::to_string(days) + " days cannot be scheduled; skipped",
                            Object().Name());
      continue;
    }
    // The ratio makes one unit a day of 86400 seconds, so 0.5 becomes 43200 seconds before the
    // cast to the system clock's own tick.
    const auto delay = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double, std::ratio<86400>>(days));
    service.SendNotification({Text(m_AlertTitle, m_AlertTitleTerm), Text(m_AlertBody, m_AlertBodyTerm), now + delay, kChannelId});
  }
}

std::string LocalNotifications::Text(const std::string& plain, const sdk::LocalizedString& term) {
  // The localization package is fetched only when a term is set, so plain texts work in a world
  // that has none installed.
  if (term.mTerm.empty()) return plain;
  return term.ToString(GameLogic::OutsideServices::Of(World()).Localization());
}
