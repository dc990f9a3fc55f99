/*
 * Checks a component that turns trips to the background into pending local notifications. The
 * fixture writes a content pack of JSON into a temporary directory and gives the world an
 * in-memory service and a clock. Boot then adds the start-up scene with the fields under test,
 * loads it and runs two frames. From there a test sends pause or focus changes, moves the clock by
 * hand and reads what the service holds as pending. Services, and a localization where one is
 * used, are installed before Boot, so the component finds them from its first frame.
 */
#include "game/analytics_ads/local_notifications.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "engine/core/world.h"
#include "engine/engine_types.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "game/analytics_ads/outside_services.h"
#include "game/game_types.h"
#include "sdk/localization/language_source.h"
#include "sdk/localization/localization.h"
#include "sdk/notifications/desktop_notification_service.h"
#include "sdk/sdk_types.h"
#include "tests/support/disk_files.h"
#include "tests/support/manual_wall_clock.h"
#include "tests/support/temp_directory.h"

namespace {

using hop_test::At;
using Titles = std::vector<std::string>;

// The first letter is written as an escape because the Cyrillic Es looks just like a Latin C in
// the source.
constexpr const char* kReminder = "\u0421ome back and complete the round!";

// A start-up scene with the reminders and an empty second scene, over an in-memory
// notification service and a clock set by hand.
class LocalNotificationsTest : public testing::Test {
 protected:
  LocalNotificationsTest() {
    sdk::RegisterSdkTypes(types);
    engine::RegisterEngineTypes(types);
    RegisterGameTypes(types);
    world.Log().AddSink(log);
    // At takes hour, minute and day; the expectations below imply that the day is 2 when left out,
    // so this is 10:00 on day 2.
    clock.now = At(10);
    GameLogic::OutsideServices& outside = GameLogic::OutsideServices::Of(world);
    outside.notifications = &service;
    outside.clock = &clock;
    pack.Write("manifest.json", R"({"scenes": ["scenes/boot", "scenes/game"]})");
    pack.Write("scenes/game.json", R"({"objects": [{"name": "Game"}]})");
    pack.Write("localization/english.json", R"({"type": "LocalizationTable", "fields": {
      "Language": {"Name": "English", "Code": "en"}, "Terms": [{"Term": "Title", "Text": "Come back!"}, {"Term": "Body", "Text": "Round 2 waits"}]}})");
    pack.Write("localization/russian.json", R"({"type": "LocalizationTable", "fields": {
      "Language": {"Name": "Russian", "Code": "ru"}, "Terms": [{"Term": "Title", "Text": "Возвращайтесь!"}, {"Term": "Body", "Text": "Раунд 2 ждёт"}]}})");
    // The source refers to both tables by their path in the pack, so the paths here and in the two
    // writes above must agree.
    pack.Write("localization/languages.json",
               R"({"type": "LanguageSource", "fields": {"_tables": ["@localization/english", "@localization/russian"]}})");
    auto content = std::make_unique<engine::ContentLibrary>(world, types, hop_test::DiskFiles(), pack.Path());
    // Taken before the move, which leaves the unique_ptr empty. The world owns the library from
    // then on, and this plain pointer is good only while the world keeps it.
    library = content.get();
    world.SetContent(std::move(content));
  }

  // The fields are spliced in as text, so they must be a whole JSON object, "{}" at the least. A
  // failed assertion returns from Boot only; the calling test goes on.
  void Boot(const std::string& fields) {
    pack.Write("scenes/boot.json",
               R"({"objects": [{"name": "Notifications", "components": [{"type": "LocalNotifications", "fields": )" + fields + "}]}]}");
    ASSERT_TRUE(library->LoadManifest());
    world.Scenes().LoadScene(0);
    world.Run(2, 0.1f);
  }
  // Returns the first match among all components and throws if there is none, so a test stops with
  // a message and not on a null dereference.
  LocalNotifications& Reminders() {
    for (engine::Component* c : world.AllComponents())
      if (auto* reminders = dynamic_cast<LocalNotifications*>(c)) return *reminders;
    throw std::logic_error("no LocalNotifications in the world");
  }
  Titles PendingTitles() const {
    Titles titles;
    for (const sdk::LocalNotification& n : service.Pending()) titles.push_back(n.title);
    return titles;
  }

  hop_test::TempDirectory pack{"notifications_pack"};
  // Members are destroyed in reverse order, so the registry stands before the world that is given
  // its address.
  engine::TypeRegistry types;
  std::optional<sdk::Localization> localization;  // outlives the world
  engine::World world{engine::WorldOptions{.types = &types}};
  std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
  hop_test::ManualWallClock clock;
  sdk::DesktopNotificationService service{world, hop_test::DiskFiles(), {}, clock, nullptr};
  engine::ContentLibrary* library = nullptr;
};

TEST_F(LocalNotificationsTest, AtStartItRemovesWhatAnEarlierRunLeftAndRegistersItsChannel) {
  service.RegisterChannel({"channel_id", "old", sdk::NotificationImportance::Low, "old"});
  // Day 5 lies ahead of the clock's day 2, so an empty list after Boot means the entry was
  // removed, not that it came due.
  service.SendNotification({"from the last run", "x", At(9, 0, 5), "channel_id"});
  Boot("{}");
  EXPECT_TRUE(service.Pending().empty());
  // The channel registered under the same id before Boot is replaced, not joined by a second one.
  EXPECT_EQ(service.Channels(), (std::vector<sdk::NotificationChannel>{
                                    {"channel_id", "Default Channel", sdk::NotificationImportance::High, "Generic notifications"}}));
}

TEST_F(LocalNotificationsTest, GoingToTheBackgroundSchedulesOneReminderPerDelayAndComingBackRemovesThem) {
  Boot(R"({"m_LocalTimersInDays": [1, 3]})");
  world.SendApplicationPause(true);
  ASSERT_EQ(service.Pending().size(), 2u);
  // Delays count from the moment of the pause: 10:00 on day 2 plus 1 day is 10:00 on day 3, and
  // plus 3 days is day 5.
  EXPECT_EQ(service.Pending()[0], (sdk::LocalNotification{kReminder, kReminder, At(10, 0, 3), "channel_id"}));
  EXPECT_EQ(service.Pending()[1].fireTime, At(10, 0, 5));
  EXPECT_EQ(std::string(kReminder).substr(0, 2), "\xD0\xA1") << "the first letter is the Cyrillic capital Es";

  clock.now = At(23, 59, 4);
  world.SendApplicationPause(false);
  EXPECT_TRUE(service.Pending().empty());

  // Each trip to the background schedules a fresh set.
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  world.SendApplicationPause(true);
  EXPECT_EQ(service.Pending().size(), 2u);
  // The fire time follows the moved clock: 23:59 on day 4 plus 1 day. Two entries and not four
  // show that the resume in between cleared the earlier set.
  EXPECT_EQ(service.Pending()[0].fireTime, At(23, 59, 5));
}

TEST_F(LocalNotificationsTest, HalfADayIsTwelveHoursAndAnEmptyListSchedulesNothing) {
  Boot(R"({"m_LocalTimersInDays": [0.5]})");
  world.SendApplicationPause(true);
  ASSERT_EQ(service.Pending().size(), 1u);
  // 0.5 of 24 hours added to 10:00 gives 22:00 on the same day, so the fraction is not rounded to
  // whole days.
  EXPECT_EQ(service.Pending()[0].fireTime, At(22));

  // The list is read at each pause, so a change made after the start counts from the next one. The
  // resume clears the reminder already pending.
  Reminders().m_LocalTimersInDays.clear();
  world.SendApplicationPause(false);
  world.SendApplicationPause(true);
  EXPECT_TRUE(service.Pending().empty());
}

TEST_F(LocalNotificationsTest, FocusChangesLeaveTheRemindersAlone) {
  Boot(R"({"m_LocalTimersInDays": [1]})");
  world.SendApplicationFocus(false);
  EXPECT_TRUE(service.Pending().empty());
  world.SendApplicationPause(true);
  world.SendApplicationFocus(true);
  EXPECT_EQ(service.Pending().size(), 1u);
}

TEST_F(LocalNotificationsTest, ItSurvivesTheLoadOfTheNextScene) {
  Boot(R"({"m_LocalTimersInDays": [1]})");
  // Scene 1 holds a single bare object, so a reminder after this load can come only from the
  // component of the start-up scene.
  world.Scenes().LoadScene(1);
  world.Run(2, 0.1f);
  ASSERT_EQ(world.Scenes().ActiveSceneIndex(), 1);
  world.SendApplicationPause(true);
  EXPECT_EQ(service.Pending().size(), 1u);
}

TEST_F(LocalNotificationsTest, TermsGiveTheTextsInTheCurrentLanguageAndTheWrittenTextsStandWithoutThem) {
  localization.emplace(*library->FindAsset<sdk::LanguageSource>("localization/languages"), world.Preferences(), world.Log());
  GameLogic::OutsideServices::Of(world).localization = &*localization;
  Boot(R"({"m_LocalTimersInDays": [1], "m_AlertTitleTerm": {"mTerm": "Title"}, "m_AlertBodyTerm": {"mTerm": "Body"}})");
  world.SendApplicationPause(true);
  ASSERT_EQ(service.Pending().size(), 1u);
  EXPECT_EQ(service.Pending()[0].title, "Come back!");
  EXPECT_EQ(service.Pending()[0].text, "Round 2 waits");

  world.SendApplicationPause(false);
  // The terms are looked up at each pause and not once at the start, so the next set comes in
  // Russian without a reload.
  localization->SetCurrentLanguage("Russian");
  world.SendApplicationPause(true);
  EXPECT_EQ(PendingTitles(), Titles{"Возвращайтесь!"});
  EXPECT_EQ(service.Pending()[0].text, "Раунд 2 ждёт");
}

}  // namespace
