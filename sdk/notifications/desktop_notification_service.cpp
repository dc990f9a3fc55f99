/*
 * Keeps the channels and the pending notifications in memory and mirrors both lists to one JSON
 * document. The constructor loads that document, and from then on a change to either list ends in
 * Save, which writes both lists again in full. The pump drives Tick, which compares fire times
 * with the given clock, takes out what is due, saves, and then presents it. With an empty file_,
 * Load and Save return at once and the rest works from memory alone.
 */
#include "sdk/notifications/desktop_notification_service.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/files/file_system.h"
#include "engine/log/log.h"

namespace sdk {

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::system_clock;

// `where` is the path of the enclosing object, so a missing title in the third entry is reported
// as "/pending/2/title: expected text". A number is refused as well, not converted.
std::string Text(const Json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) throw std::runtime_error(where + "/" + key + ": expected text");
  return it->get<std::string>();
}

// The result refers into `root`, so the document must stay alive while the list is walked.
const Json& List(const Json& root, const char* key) {
  const auto it = root.find(key);
  if (it == root.end() || !it->is_array()) throw std::runtime_error(std::string("/") + key + ": expected a list");
  return *it;
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(engine::World& world, engine::FileSystem& files,
                                                       const std::string& dataDirectory, const WallClock& clock,
                                                       Presenter present)
    : world_(world),
      files_(files),
      file_(dataDirectory.empty() ? std::string() : engine::JoinPath(dataDirectory, kFileName)),
      clock_(clock),
      present_(std::move(present)),
      pump_(world, "LocalNotifications", [this] { Tick(); }) {
  // A notification that fell due while the game was closed is loaded as pending like the others
  // and goes out at the first Tick.
  Load();
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) { return c.id == channel.id; });
  // Overwriting in place keeps the channel's position in the list, and so in the file.
  if (it != channels_.end()) *it = channel;
  else channels_.push_back(channel);
  Save();
}

void DesktopNotificationService::SendNotification(const LocalNotification& notification) {
  // Channels restored by Load count as registered, so one registered in an earlier run is enough.
  const bool known = std::any_of(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == notification.channelId; });
  if (!known) {
    world_.Log().Warning("local notifications: \"" + notification.title + "\" is sent on the channel \"" +
                         notification.channelId + "\", which was never registered; it is dropped");
    return;
  }
  // Rounding down turns 10:00:00.750 into 10:00:00, so it may fall due up to a second early, but
  // the time in memory equals the one a restart would read back.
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
  // With nothing due, the tick ends here and causes no file write.
  if (std::none_of(pending_.begin(), pending_.end(), [&](const LocalNotification& n) { return n.fireTime <= now; })) return;
  std::vector<LocalNotification> due;
  // The predicate moves an entry out just before marking it for removal, so it must not touch `n`
  // after the move. `due` follows the order of scheduling, not of fire time: entries for 10:05 and
  // 10:01, both found due at 10:06, are presented in that order.
  std::erase_if(pending_, [&](LocalNotification& n) {
    if (n.fireTime > now) return false;
    due.push_back(std::move(n));
    return true;
  });
  // Saved before presenting, so that once the write succeeds a presenter that throws cannot bring
  // the same notification back at the next start. The loop below walks the local list, which
  // leaves the presenter free to schedule or cancel.
  Save();
  if (!present_) return;
  for (const LocalNotification& n : due) present_(n);
}

void DesktopNotificationService::Load() {
  if (file_.empty()) return;
  files_.DiscardUnfinishedWrites(file_);
  const engine::FileContents read = files_.Read(file_, kMaxFileBytes, {});
  // A first run has no file; that is no error, so nothing is moved or logged.
  if (read.status == engine::ReadStatus::Missing) return;
  std::string reason;
  // Every problem found in the file is thrown, so that all of them meet in the one catch below and
  // their text becomes the reason in the warning.
  try {
    if (read.status == engine::ReadStatus::TooLarge) throw std::runtime_error("it is larger than 1 MiB");
    if (!read.Ok()) throw std::runtime_error("it cannot be read: " + read.reason);
    const Json root = Json::parse(read.bytes, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/false);
    if (root.is_discarded()) throw std::runtime_error("it is not valid JSON");
    if (!root.is_object()) throw std::runtime_error("it is not a JSON object");
    // Both lists are built in locals and reach the members only when the whole file has passed, so
    // one bad entry cannot leave the service half loaded.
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
      // ParseFireTime does not know which entry its text came from, so the path is added here. The
      // runtime_error thrown by Text passes this handler untouched and keeps the path it already
      // has.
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
  const std::string aside = file_ + ".corrupt";
  const std::optional<std::string> failure = files_.Move(file_, aside);
  world_.Log().Warning("local notifications: " + file_ + " is unusable (" + reason + "); " +
                       (failure ? "it could not be moved aside (" + *failure + ")" : "moved aside as " + aside) +
                       ", starting with no notifications");
}

void DesktopNotificationService::Save() {
  if (file_.empty()) return;
  // Made an array explicitly: a default Json would be written as null when there are no channels,
  // and List would refuse that at the next load.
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
  // The replace handler swaps invalid UTF-8 for replacement characters; the default one would
  // throw out of the call that changed the list.
  const std::optional<std::string> failure =
      files_.WriteAtomically(file_, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
  if (!failure) {
    // A success ends the silence, so a later run of failures is reported once again.
    writeFailed_ = false;
    return;
  }
  if (writeFailed_) return;
  writeFailed_ = true;
  world_.Log().Warning("local notifications: cannot write " + file_ + " (" + *failure +
                       "); the notifications stay in memory until the game closes");
}

}  // namespace sdk
