/*
 * Runs a JsonLinesEventSink against real files in a scratch directory and reads the result back as
 * text, lines and parsed JSON. The fixture holds the shared state: `dir`, cleared before and after
 * each test, and `reports`, which collects what the sink passes to its callback. A test may first
 * put bytes in place with WriteRaw, then writes events through a sink, and last reads the file
 * with helpers that open it afresh on each call.
 */
#include "sdk/social/json_lines_event_sink.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/disk_files.h"

namespace sdk {
namespace {

namespace fs = std::filesystem;

class JsonLinesEventSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep tests that run at the same time in separate directories.
    // SetUp clears the path without creating it, so a test that skips WriteRaw also needs the sink
    // to make the directory.
    dir = fs::path(::testing::TempDir()) / (std::string("hop_sdk_jsonl_") + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The callback keeps `this`, so a sink must not outlive the fixture whose `reports` it fills.
  JsonLinesEventSink Sink(const fs::path& at) {
    return JsonLinesEventSink(hop_test::DiskFiles(), at, [this](const std::string& text) { reports.push_back(text); });
  }

  fs::path File() const { return dir / "analytics.jsonl"; }
  std::string Contents() const {
    std::ifstream in(File(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Text with or without its final newline gives the same entries, so a size check alone does not
  // prove that the last line was ended.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(Contents());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before a sink opens the file.
  void WriteRaw(const std::string& text) const {
    fs::create_directories(dir);
    std::ofstream(File(), std::ios::binary) << text;
  }

  fs::path dir;
  std::vector<std::string> reports;
};

TEST_F(JsonLinesEventSinkTest, EachEventIsOneJsonObjectALineWithItsValuesTyped) {
  {
    JsonLinesEventSink sink = Sink(dir);
    EXPECT_EQ(sink.Path(), File());
    sink.Write({"InterstitialLoad", 0.0f, {}});
    sink.Write({"PlayerDeath", 0.0f, {{"deathTime", 12.5f}, {"chunkID", 3}, {"levelNum", 0}, {"deathType", 1}}});
    sink.Write({"ads_inter_load_error", 2.5f, {{"code", std::string("509")}, {"description", std::string("No fill")}}});
    sink.Write({"PlayerDeath", 0.0f, {{"deathTime", 0.1f}}});
  }
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  std::vector<nlohmann::json> parsed;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // With exceptions off, bad JSON yields a discarded value, which is not an object, so the
    // assertion below fails with the line in its trace.
    const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(object.is_object());
    ASSERT_TRUE(object.contains("time") && object["time"].is_string());
    EXPECT_TRUE(std::regex_match(object["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
    EXPECT_TRUE(object["name"].is_string());
    EXPECT_TRUE(object["valueToSum"].is_number());
    EXPECT_TRUE(object["parameters"].is_object());
    parsed.push_back(object);
  }
  EXPECT_EQ(parsed[0]["name"], "InterstitialLoad");
  EXPECT_TRUE(parsed[0]["parameters"].empty());
  EXPECT_EQ(parsed[0]["valueToSum"], 0);

  const nlohmann::json& death = parsed[1]["parameters"];
  // The type needs its own check because nlohmann::json compares numbers by value: 3.0 would also
  // equal 3.
  EXPECT_TRUE(death["chunkID"].is_number_integer());
  EXPECT_EQ(death["chunkID"], 3);
  EXPECT_EQ(death["deathType"], 1);
  EXPECT_TRUE(death["deathTime"].is_number_float());
  EXPECT_EQ(death["deathTime"].get<double>(), 12.5);

  EXPECT_EQ(parsed[2]["valueToSum"].get<double>(), 2.5);
  EXPECT_EQ(parsed[2]["parameters"]["code"], "509");
  EXPECT_EQ(parsed[2]["parameters"]["description"], "No fill");
  // A float is written in its shortest form, not widened to 0.100000001490116.
  EXPECT_EQ(parsed[3]["parameters"]["deathTime"].get<double>(), 0.1);
}

TEST_F(JsonLinesEventSinkTest, EachLineIsOnDiskOnceWritten) {
  JsonLinesEventSink sink = Sink(dir);
  sink.Write({"StartLevel", 0.0f, {{"levelNum", 2}}});
  // The sink is still alive here, so the line cannot have waited for its destructor to reach the
  // file.
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_NE(Lines()[0].find("\"StartLevel\""), std::string::npos);
}

TEST_F(JsonLinesEventSinkTest, LaterRunsAppendAndNeverRewriteOlderLines) {
  const std::string older = "{\"time\":\"2020-01-01T00:00:00.000Z\",\"name\":\"Old\",\"valueToSum\":0,\"parameters\":{}}\n";
  WriteRaw(older);
  { Sink(dir).Write({"First", 0.0f, {}}); }
  { Sink(dir).Write({"Second", 0.0f, {}}); }
  const std::string contents = Contents();
  EXPECT_EQ(contents.substr(0, older.size()), older);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "First");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "Second");
}

// A run that died in the middle of a line must not take the next run's first line with it.
TEST_F(JsonLinesEventSinkTest, ALineCutShortByACrashIsClosedBeforeNewLines) {
  const std::string cut = "{\"time\":\"2020-01-01T00:00:00.000Z\",\"name\":\"Cut";
  WriteRaw(cut);
  // Without a newline first, the new object would be glued to the cut text and Lines would return
  // one entry instead of two.
  Sink(dir).Write({"After", 0.0f, {}});
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], cut);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "After");
}

TEST_F(JsonLinesEventSinkTest, TextThatIsNotUtf8StillMakesAValidLine) {
  // The byte 0xff never occurs in UTF-8, and nlohmann::json's dump throws on it by default. Its
  // parser rejects it too, so a parsed object shows that the raw byte did not reach the file.
  Sink(dir).Write({"ads_video_show_error", 0.0f, {{"description", std::string("bad \xff byte")}}});
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(nlohmann::json::parse(lines[0], nullptr, false).is_object());
}

// Analytics are optional: a file that cannot be written never stops the game.
TEST_F(JsonLinesEventSinkTest, AnUnusableFileIsReportedOnceAndTheEventsStayInMemory) {
  WriteRaw("");
  const fs::path blocked = File() / "data";  // below a regular file
  JsonLinesEventSink sink = Sink(blocked);
  sink.Write({"First", 0.0f, {}});
  sink.Write({"Second", 0.0f, {}});
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find((blocked / "analytics.jsonl").string()), std::string::npos) << reports[0];
  EXPECT_EQ(sink.File().Written(), 0);
  ASSERT_EQ(sink.File().Held().size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(sink.File().Held()[1])["name"], "Second");
}

}  // namespace
}  // namespace sdk
