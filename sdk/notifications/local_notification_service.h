// The device's local-notification service as the game sees it: channels, scheduling, and
// cancelling every notification of the app, scheduled or shown.
#pragma once

#include "sdk/notifications/local_notification.h"
#include "sdk/notifications/notification_channel.h"

namespace sdk {

class LocalNotificationService {
 public:
  virtual ~LocalNotificationService() = default;
  // Registers a channel, or updates the one with the same id.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules a notification on a registered channel.
  virtual void SendNotification(const LocalNotification& notification) = 0;
  virtual void CancelAllNotifications() = 0;
};

}  // namespace sdk
