/*
 * Drives BestEffortFile against an in-memory file system, so that a full disk or a file near its
 * size limit can be set up directly. Starting contents go into the map before the object is built,
 * as if an earlier run had left them. The tests then compare the map, the collected reports and
 * the count of write attempts with what the object says about itself.
 */
#include "engine/files/best_effort_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/map_file_system.h"

namespace engine {
namespace {

// Appends fail once `full` is set, as on a full disk.
class MapFiles final : public hop_test::MapFileSystem {
 public:
  std::optional<std::string> Append(const std::string& path, std::string_view bytes) override {
    // Counted before the failure check, so a refused attempt counts as well.
    ++appends;
    if (full) return "No space left on device";
    return MapFileSystem::Append(path, bytes);
  }

  bool full = false;
  int appends = 0;
};

class BestEffortFileTest : public testing::Test {
 protected:
  BestEffortFile File() {
    return BestEffortFile(files, "data/analytics.jsonl", [this](const std::string& text) { reports.push_back(text); });
  }
  MapFiles files;
  std::vector<std::string> reports;
};

TEST_F(BestEffortFileTest, AFailedWriteIsReportedOnceAndLaterLinesStayInMemoryBounded) {
  BestEffortFile file = File();
  EXPECT_TRUE(file.Append("first"));
  files.full = true;
  const size_t extra = 5;
  for (size_t i = 0; i < BestEffortFile::kMaxHeldLines + extra; ++i)
    EXPECT_FALSE(file.Append("line " + std::to_string(i)));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("data/analytics.jsonl"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("No space left on device"), std::string::npos) << reports[0];
  EXPECT_EQ(file.Written(), 1);
  ASSERT_EQ(file.Held().size(), BestEffortFile::kMaxHeldLines);
  EXPECT_EQ(file.Held().front(), "line " + std::to_string(extra)) << "the oldest go first";
  EXPECT_EQ(file.Dropped(), static_cast<long>(extra));
  EXPECT_EQ(files.appends, 2) << "a failed file is not tried line after line";
  EXPECT_EQ(files.files["data/analytics.jsonl"], "first\n");
}

TEST_F(BestEffortFileTest, TheFileRotatesBeforeALineWouldTakeItPastTheLimitKeepingThreeFiles) {
  const std::string older2 = "oldest\n";
  files.files["data/analytics.1.jsonl"] = "older\n";
  files.files["data/analytics.2.jsonl"] = older2;
  // With its newline this is kRotateBytes - 9 bytes. "short" and a newline add 6, giving
  // kRotateBytes - 3; the next line needs 22 and forces the rotation.
  files.files["data/analytics.jsonl"] = std::string(BestEffortFile::kRotateBytes - 10, 'x') + "\n";
  BestEffortFile file = File();
  EXPECT_TRUE(file.Append("short"));  // fits: 9 bytes left of the limit
  EXPECT_TRUE(file.Append("this one does not fit"));
  EXPECT_EQ(files.files["data/analytics.jsonl"], "this one does not fit\n");
  EXPECT_EQ(files.files["data/analytics.1.jsonl"].size(), BestEffortFile::kRotateBytes - 3);
  EXPECT_EQ(files.files["data/analytics.2.jsonl"], "older\n");
  EXPECT_EQ(files.files.size(), 3u) << "the oldest file is gone";
  EXPECT_TRUE(reports.empty());
}

TEST_F(BestEffortFileTest, AFileAlreadyPastTheLimitRotatesAtTheFirstLine) {
  files.files["data/analytics.jsonl"] = std::string(BestEffortFile::kRotateBytes + 1, 'x');
  BestEffortFile file = File();
  EXPECT_TRUE(file.Append("new"));
  EXPECT_EQ(files.files["data/analytics.jsonl"], "new\n");
  // The old contents move unchanged: no newline is added to them first.
  EXPECT_EQ(files.files["data/analytics.1.jsonl"].size(), BestEffortFile::kRotateBytes + 1);
}

TEST_F(BestEffortFileTest, ALastLineCutShortIsEndedBeforeTheFirstNewOne) {
  files.files["data/analytics.jsonl"] = "{\"name\": \"Cu";
  BestEffortFile file = File();
  file.Append("{}");
  file.Append("{}");
  // The missing newline is supplied once, so no blank line appears before the second "{}".
  EXPECT_EQ(files.files["data/analytics.jsonl"], "{\"name\": \"Cu\n{}\n{}\n");
}

TEST(BestEffortFileNames, RotatedFilesKeepTheExtension) {
  EXPECT_EQ(BestEffortFile::RotatedPath("home/analytics.jsonl", 1), "home/analytics.1.jsonl");
  EXPECT_EQ(BestEffortFile::RotatedPath("home/hoprace.log", 2), "home/hoprace.2.log");
  // The dot belongs to the directory, so the number goes at the end.
  EXPECT_EQ(BestEffortFile::RotatedPath("home.d/events", 1), "home.d/events.1");
}

}  // namespace
}  // namespace engine
