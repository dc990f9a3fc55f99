/*
 * Checks the text and the limited memory of the event log. Each Write goes two ways: a formatted
 * line to the callback given at construction, and the event itself to Events(), where the oldest
 * make room once kKept is reached.
 */
#include "platform/web/core/bounded_event_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BoundedEventLog, TellsEachEventOnOneLine) {
  std::vector<std::string> lines;
  platform::BoundedEventLog log([&](const std::string& line) { lines.push_back(line); });
  log.Write({"StartLevel", 0.0f, {{"levelNum", 3}}});
  // deathTime is given before chunkID here, yet the line lists the parameters by name.
  log.Write({"PlayerDeath", 2.5f, {{"deathTime", 0.1f}, {"chunkID", 4}, {"reason", std::string("spikes")}}});
  log.Write({"fb_mobile_activate_app", 0.0f, {}});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "event StartLevel 0 {levelNum: 3}");
  EXPECT_EQ(lines[1], "event PlayerDeath 2.5 {chunkID: 4, deathTime: 0.1, reason: \"spikes\"}");
  EXPECT_EQ(lines[2], "event fb_mobile_activate_app 0 {}");
  ASSERT_EQ(log.Events().size(), 3u);
  EXPECT_EQ(log.Events()[1].name, "PlayerDeath");
}

TEST(BoundedEventLog, KeepsOnlyTheNewestEvents) {
  platform::BoundedEventLog log(nullptr);
  // 25 more than fit: E0 to E24 fall out, so E25 is in front and Dropped() is 25.
  const int total = static_cast<int>(platform::BoundedEventLog::kKept) + 25;
  for (int i = 0; i < total; ++i) log.Write({"E" + std::to_string(i), 0.0f, {}});
  ASSERT_EQ(log.Events().size(), platform::BoundedEventLog::kKept);
  EXPECT_EQ(log.Events().front().name, "E25");
  EXPECT_EQ(log.Events().back().name, "E" + std::to_string(total - 1));
  EXPECT_EQ(log.Dropped(), 25);
}

}  // namespace
