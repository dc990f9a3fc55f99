// The local-notification service of desktop and headless runs. The channels and the pending
// notifications live in "notifications.json" of the user's data directory, rewritten
// atomically at every change, so what was scheduled before the game closed is still there
// when it starts again. While the game runs, a notification that falls due is taken off the
// list and handed to the presenter (on the desktop, notify-send; nothing when there is none).
//
// A file that cannot be read or is not a notification list is moved aside as
// "notifications.json.corrupt" with one warning, and the service starts empty. A write that
// fails is reported once; the list stays in memory and the game goes on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/common/service_pump.h"
#include "sdk/common/wall_clock.h"
#include "sdk/notifications/local_notification_service.h"

namespace engine {
class FileSystem;
class World;
}

namespace sdk {

class DesktopNotificationService final : public LocalNotificationService {
 public:
  static constexpr const char* kFileName = "notifications.json";

  using Presenter = std::function<void(const LocalNotification&)>;

  // Far above any real list of reminders; a bigger file is not ours.
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;

  // Reads the file in `dataDirectory` through `files` (created when first written); an empty
  // path keeps the list in memory only. `files` and `clock` must outlive the service; `present`
  // may be empty.
  DesktopNotificationService(engine::World& world, engine::FileSystem& files, const std::string& dataDirectory,
                             const WallClock& clock, Presenter present);

  void RegisterChannel(const NotificationChannel& channel) override;
  // A notification on a channel never registered is refused with a warning, as the device
  // would not show it.
  void SendNotification(const LocalNotification& notification) override;
  void CancelAllNotifications() override;

  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  // In the order scheduled.
  const std::vector<LocalNotification>& Pending() const { return pending_; }
  const std::string& File() const { return file_; }

 private:
  void Load();
  void Save();
  void Tick();

  engine::World& world_;
  engine::FileSystem& files_;
  std::string file_;
  const WallClock& clock_;
  Presenter present_;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> pending_;
  bool writeFailed_ = false;  // reported once
  ServicePumpHandle pump_;    // last: stopped before the members above go
};

}  // namespace sdk
