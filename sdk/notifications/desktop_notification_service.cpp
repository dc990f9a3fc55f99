#include "sdk/notifications/desktop_notification_service.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "platform/storage/atomic_file.h"

namespace sdk {

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::system_clock;

// Far above any real list of reminders; a bigger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

std::string Text(const Json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) throw std::runtime_error(where + "/" + key + ": expected text");
  return it->get<std::string>();
}

const Json& List(const Json& root, const char* key) {
  const auto it = root.find(key);
  if (it == root.end() || !it->is_array()) throw std::runtime_error(std::string("/") + key + ": expected a list");
  return *it;
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(engine::World& world, const std::filesystem::path& dataDirectory,
                                                       const WallClock& clock, Presenter present)
    : world_(world),
      file_(dataDirectory.empty() ? std::filesystem::path() : dataDirectory / kFileName),
      clock_(clock),
      present_(std::move(present)),
      pump_(world, "LocalNotifications", [this] { Tick(); }) {
  Load();
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (it != channels_.end()) *it = channel;
  else channels_.push_back(channel);
  Save();
}

void DesktopNotificationService::SendNotification(const LocalNotification& notification) {
  const bool known = std::any_of(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == notification.channelId; });
  if (!known) {
    world_.Log().Warning("local notifications: \"" + notification.title + "\" is sent on the channel \"" +
                         notification.channelId + "\", which was never registered; it is dropped");
    return;
  }
  LocalNotification kept = notification;
  // Kept to the second, as the file writes it.
  kept.fireTime = std::chrono::floor<std::chrono::seconds>(kept.fireTime);
  pending_.push_back(std::move(kept));
  Save();
}

void DesktopNotificationService::CancelAllNotifications() {
  if (pending_.empty()) return;
  pending_.clear();
  Save();
}

void DesktopNotificationService::Tick() {
  const Clock::time_point now = clock_.Now();
  if (std::none_of(pending_.begin(), pending_.end(), [&](const LocalNotification& n) { return n.fireTime <= now; })) return;
  std::vector<LocalNotification> due;
  std::erase_if(pending_, [&](LocalNotification& n) {
    if (n.fireTime > now) return false;
    due.push_back(std::move(n));
    return true;
  });
  Save();
  if (!present_) return;
  for (const LocalNotification& n : due) present_(n);
}

void DesktopNotificationService::Load() {
  if (file_.empty()) return;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file_, error);
  if (status.type() == std::filesystem::file_type::not_found) return;
  std::string reason;
  try {
    if (status.type() != std::filesystem::file_type::regular) throw std::runtime_error("it is not a regular file");
    if (std::filesystem::file_size(file_) > kMaxFileBytes) throw std::runtime_error("it is larger than 1 MiB");
    std::ifstream in(file_, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (!in) throw std::runtime_error("it cannot be read");
    const Json root = Json::parse(bytes.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/false);
    if (root.is_discarded()) throw std::runtime_error("it is not valid JSON");
    if (!root.is_object()) throw std::runtime_error("it is not a JSON object");
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> pending;
    const Json& channelList = List(root, "channels");
    for (size_t i = 0; i < channelList.size(); ++i) {
      const std::string where = "/channels/" + std::to_string(i);
      const Json& entry = channelList[i];
      if (!entry.is_object()) throw std::runtime_error(where + ": expected an object");
      const std::optional<NotificationImportance> importance = NotificationImportanceNamed(Text(entry, "importance", where));
      if (!importance) throw std::runtime_error(where + "/importance: expected none, low, default or high");
      channels.push_back({Text(entry, "id", where), Text(entry, "name", where), *importance, Text(entry, "description", where)});
    }
    const Json& pendingList = List(root, "pending");
    for (size_t i = 0; i < pendingList.size(); ++i) {
      const std::string where = "/pending/" + std::to_string(i);
      const Json& entry = pendingList[i];
      if (!entry.is_object()) throw std::runtime_error(where + ": expected an object");
      Clock::time_point fireTime;
      try {
        fireTime = ParseFireTime(Text(entry, "fireTime", where));
      } catch (const std::invalid_argument& e) {
        throw std::runtime_error(where + "/fireTime: " + e.what());
      }
      pending.push_back({Text(entry, "title", where), Text(entry, "text", where), fireTime, Text(entry, "channel", where)});
    }
    channels_ = std::move(channels);
    pending_ = std::move(pending);
    return;
  } catch (const std::exception& e) {
    reason = e.what();
  }
  std::filesystem::path aside = file_;
  aside += ".corrupt";
  std::filesystem::rename(file_, aside, error);
  world_.Log().Warning("local notifications: " + file_.string() + " is unusable (" + reason + "); " +
                       (error ? "it could not be moved aside (" + error.message() + ")" : "moved aside as " + aside.string()) +
                       ", starting with no notifications");
}

void DesktopNotificationService::Save() {
  if (file_.empty()) return;
  Json channels = Json::array();
  for (const NotificationChannel& c : channels_)
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"importance", std::string(NotificationImportanceName(c.importance))},
                        {"description", c.description}});
  Json pending = Json::array();
  for (const LocalNotification& n : pending_)
    pending.push_back({{"title", n.title}, {"text", n.text}, {"fireTime", FireTimeText(n.fireTime)}, {"channel", n.channelId}});
  Json root;
  root["channels"] = std::move(channels);
  root["pending"] = std::move(pending);
  const std::optional<std::string> failure =
      platform::WriteFileAtomically(file_, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
  if (!failure) {
    writeFailed_ = false;
    return;
  }
  if (writeFailed_) return;
  writeFailed_ = true;
  world_.Log().Warning("local notifications: cannot write " + file_.string() + " (" + *failure +
                       "); the notifications stay in memory until the game closes");
}

}  // namespace sdk
