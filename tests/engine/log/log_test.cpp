/*
 * Feeds lines to a Log and checks what comes out of its sinks. Memory sinks keep level, text and
 * context as separate fields, so the tests can compare them exactly; the standard error sink is
 * checked through its captured output.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

TEST(Log, EveryLineReachesEverySinkExactlyAsGiven) {
  Log log;
  auto first = std::make_shared<MemoryLogSink>();
  auto second = std::make_shared<MemoryLogSink>();
  log.AddSink(first);
  log.AddSink(second);

  // Markup, non-ASCII text, a line break, a zero byte and an empty string must pass through
  // unaltered. The explicit length is needed because construction from a plain literal would stop
  // at the zero byte.
  const std::string texts[] = {
      "<color=#FF0000>Ads</color> not ready",
      "имя игрока: Зоя 🏁",
      std::string("two\nlines and a \0 byte", 23),
      "",
  };
  log.Info(texts[0], "AdsManager");
  log.Warning(texts[1]);
  log.Error(texts[2], "Player (1)");
  log.Write(LogLevel::Info, texts[3], "");

  for (const auto& sink : {first, second}) {
    ASSERT_EQ(sink->entries.size(), 4u);
    EXPECT_EQ(sink->entries[0].level, LogLevel::Info);
    EXPECT_EQ(sink->entries[0].text, texts[0]);
    EXPECT_EQ(sink->entries[0].context, "AdsManager");
    EXPECT_EQ(sink->entries[1].level, LogLevel::Warning);
    EXPECT_EQ(sink->entries[1].text, texts[1]);
    EXPECT_EQ(sink->entries[1].context, "");
    EXPECT_EQ(sink->entries[2].level, LogLevel::Error);
    EXPECT_EQ(sink->entries[2].text, texts[2]);
    EXPECT_EQ(sink->entries[2].context, "Player (1)");
    EXPECT_EQ(sink->entries[3].text, "");
  }
  // The first line and the empty one written through Write are both Info.
  EXPECT_EQ(first->Count(LogLevel::Info), 2);
  EXPECT_EQ(first->Count(LogLevel::Warning, texts[1]), 1);
  EXPECT_TRUE(first->Contains("not ready"));
  EXPECT_FALSE(first->Contains("ready not"));
}

TEST(Log, ARemovedSinkGetsNoMoreLines) {
  Log log;
  auto kept = std::make_shared<MemoryLogSink>();
  auto removed = std::make_shared<MemoryLogSink>();
  log.AddSink(kept);
  log.AddSink(removed);
  log.Info("both");
  // Removal goes by address. The test's own shared_ptr keeps the sink alive, so its entries can
  // still be read below.
  log.RemoveSink(removed.get());
  log.Info("one");
  EXPECT_EQ(kept->entries.size(), 2u);
  EXPECT_EQ(removed->entries.size(), 1u);
}

TEST(Log, TheStandardErrorSinkWritesLevelTextAndContextFromItsMinimumUp) {
  Log log;
  log.AddSink(std::make_shared<StderrLogSink>(LogLevel::Warning));
  ::testing::internal::CaptureStderr();
  log.Info("hidden");
  log.Warning("<b>slow</b> frame", "RoundTimer");
  log.Error("Scene 9 is missing");
  // Reading the output also ends the capture. The line without a context gets no parentheses.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[warning] <b>slow</b> frame (RoundTimer)\n"
            "[error] Scene 9 is missing\n");
}

}  // namespace
}  // namespace engine
