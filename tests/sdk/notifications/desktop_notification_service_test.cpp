/*
 * Exercises the desktop notification service against a real file in a temporary directory, with a
 * clock that the tests set by hand. Channels are registered first, notifications are then
 * scheduled on them, and world ticks compare their fire times with the clock and pass due ones to
 * a callback. Changes are written to the file as they happen, so opening another service on the
 * same directory shows what a restart would find. Damaged files and failing writes must end in one
 * warning and a service that still works.
 */
#include "sdk/notifications/desktop_notification_service.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/world.h"
#include "tests/support/disk_files.h"
#include "engine/log/log.h"
#include "tests/support/manual_wall_clock.h"

namespace sdk {
namespace {

namespace fs = std::filesystem;
using hop_test::At;
using std::chrono::hours;

const NotificationChannel kChannel{"channel_id", "Default Channel", NotificationImportance::High, "Generic notifications"};

class DesktopNotificationServiceTest : public ::testing::Test {
 protected:
  // The directory is cleared but not created, so a first start without any data is what the tests
  // begin from. The log sink is attached here, before Open(), because reading a bad file warns
  // during construction.
  DesktopNotificationServiceTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(::testing::TempDir()) / (std::string("hop_sdk_notifications_") + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    world.Log().AddSink(log);
    clock.now = At(10);
  }
  ~DesktopNotificationServiceTest() override { fs::remove_all(dir); }

  std::unique_ptr<DesktopNotificationService> Open() {
    // Shown notifications land in the fixture's list, whichever service instance delivered them.
    return std::make_unique<DesktopNotificationService>(world, hop_test::DiskFiles(), dir, clock, [this](const LocalNotification& n) { shown.push_back(n); });
  }
  fs::path File() const { return dir / "notifications.json"; }
  void WriteFile(const std::string& text) const {
    // The constructor leaves the directory absent, and an output stream does not create one.
    fs::create_directories(dir);
    std::ofstream(File(), std::ios::binary) << text;
  }
  std::string ReadFile(const fs::path& file) const {
    // Binary mode leaves line endings alone, so the text can be compared byte for byte.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir;
  engine::World world;
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
  hop_test::ManualWallClock clock;
  std::vector<LocalNotification> shown;
};

TEST_F(DesktopNotificationServiceTest, ChannelsAndPendingNotificationsSurviveARestartExactly) {
  // Non-Latin letters, quotes and a line break have to come through the JSON escaping unchanged.
  const std::vector<LocalNotification> scheduled = {
      {"\u0421ome back and complete the round!", "Вас ждёт следующий раунд!", At(10, 0, 3), "channel_id"},
      {"Second \"quoted\" title", "text\nwith a line break", At(22, 30, 5), "channel_id"},
  };
  {
    // The inner block destroys the first service before the next one opens, so the list can only
    // have come from the file.
    auto service = Open();
    service->RegisterChannel(kChannel);
    for (const LocalNotification& n : scheduled) service->SendNotification(n);
  }
  EXPECT_NE(ReadFile(File()).find("\"fireTime\": \"2026-03-03T10:00:00Z\""), std::string::npos) << ReadFile(File());
  auto reopened = Open();
  EXPECT_EQ(reopened->Channels(), std::vector<NotificationChannel>{kChannel});
  EXPECT_EQ(reopened->Pending(), scheduled);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0);

  reopened->CancelAllNotifications();
  // The service that cancelled is still alive, so the empty list must have reached the file at the
  // call and not at shutdown.
  EXPECT_TRUE(Open()->Pending().empty());
}

TEST_F(DesktopNotificationServiceTest, ADueNotificationIsShownOnceAndTakenOffTheList) {
  auto service = Open();
  service->RegisterChannel(kChannel);
  service->SendNotification({"Soon", "a", At(11), "channel_id"});
  service->SendNotification({"Later", "b", At(12), "channel_id"});
  world.Tick(0.1f);
  EXPECT_TRUE(shown.empty());

  // The clock stands exactly at the fire time, which already counts as due. Three ticks follow to
  // show that the notification is not delivered again, while the one for 12 stays pending.
  clock.now = At(11);
  world.Run(3, 0.1f);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Soon");
  ASSERT_EQ(service->Pending().size(), 1u);
  EXPECT_EQ(Open()->Pending().size(), 1u) << "the file follows";
}

TEST_F(DesktopNotificationServiceTest, ANotificationOnAChannelNeverRegisteredIsRefusedWithAWarning) {
  auto service = Open();
  service->SendNotification({"Lost", "x", At(11), "other"});
  // A refused notification is not kept for later, so registering the channel afterwards would not
  // bring it back.
  EXPECT_TRUE(service->Pending().empty());
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log->Contains("\"other\""));
}

TEST_F(DesktopNotificationServiceTest, AnUnusableFileIsMovedAsideWithOneWarningAndTheServiceStartsEmpty) {
  // The rows go from broken JSON to well-formed JSON with a wrong type, an unknown importance or a
  // day that February does not have. The last row is valid, as trailing spaces are allowed, so its
  // 2 MiB of padding is the sole reason to refuse it.
  const std::vector<std::string> bad = {
      "{not json",
      "[]",
      R"({"channels": [], "pending": {}})",
      R"({"channels": [{"id": "c", "name": "n", "importance": "urgent", "description": ""}], "pending": []})",
      R"({"channels": [], "pending": [{"title": "t", "text": "x", "fireTime": "2026-02-30T10:00:00Z", "channel": "c"}]})",
      R"({"channels": [], "pending": [{"title": "t", "text": 5, "fireTime": "2026-03-02T10:00:00Z", "channel": "c"}]})",
      R"({"channels": [], "pending": []})" + std::string(2 << 20, ' '),  // far larger than any list of reminders
  };
  for (const std::string& text : bad) {
    // Cut to 80 characters because the last row would flood the failure output.
    SCOPED_TRACE(text.substr(0, 80));
    // Warnings and the moved file from the previous row have to go, or this row's count and
    // existence checks could pass or fail on old data.
    log->entries.clear();
    fs::remove(dir / "notifications.json.corrupt");
    WriteFile(text);
    auto service = Open();
    EXPECT_TRUE(service->Pending().empty());
    EXPECT_TRUE(service->Channels().empty());
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(ReadFile(dir / "notifications.json.corrupt"), text) << "the player's file is kept, not lost";

    service->RegisterChannel(kChannel);
    EXPECT_EQ(Open()->Channels().size(), 1u) << "a fresh file is written";
    fs::remove(File());
  }
}

TEST_F(DesktopNotificationServiceTest, AFailingWriteIsReportedOnceAndTheListStaysInMemory) {
  // A plain file takes the directory's name, so nothing can be created beneath it and each save
  // fails.
  std::ofstream(dir) << "a file where the data directory should be";
  auto service = Open();
  // Opening may log something of its own here, and the count below is meant for the writes alone.
  log->entries.clear();
  service->RegisterChannel(kChannel);
  service->SendNotification({"Kept", "x", At(11), "channel_id"});
  service->CancelAllNotifications();
  service->SendNotification({"Kept", "x", At(11), "channel_id"});
  EXPECT_EQ(service->Pending().size(), 1u);
  // Four changes each lead to a failed save, yet one warning is logged. The pending list holds one
  // entry because the cancel emptied it in memory before the last send.
  EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1);
  fs::remove(dir);
}

TEST(FireTimeText, IsUtcToTheSecondAndReadsBack) {
  // The arguments are hour, minute and day, so this is 09:05 on the 28th.
  const auto time = At(9, 5, 28);
  EXPECT_EQ(FireTimeText(time), "2026-03-28T09:05:00Z");
  EXPECT_EQ(ParseFireTime("2026-03-28T09:05:00Z"), time);
  // The rows break one thing at a time: a space for the T, month 13, hour 24, a character after
  // the Z, and no text. Hour 24 is refused rather than carried over to the next day.
  for (const char* bad : {"2026-03-28 09:05:00", "2026-13-01T00:00:00Z", "2026-03-28T24:00:00Z", "2026-03-28T09:05:00Zx", ""})
    EXPECT_THROW(ParseFireTime(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace sdk
