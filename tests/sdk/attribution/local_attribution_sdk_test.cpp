/*
 * Runs LocalAttributionSdk through its set-up order, the dev key and app id first and then Init,
 * and checks the getters and the text left in an in-memory log sink. The sink is attached before
 * the object is built, so whatever it logs from its constructor on is captured.
 */
#include "sdk/attribution/local_attribution_sdk.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace sdk {
namespace {

std::string AllText(const engine::MemoryLogSink& sink) {
  std::string text;
  for (const auto& entry : sink.entries) text += entry.text + "\n";
  return text;
}

TEST(LocalAttributionSdk, RecordsWhatItWasGivenAndReportsItsStart) {
  engine::Log log;
  auto sink = std::make_shared<engine::MemoryLogSink>();
  log.AddSink(sink);
  LocalAttributionSdk attribution(log);
  EXPECT_FALSE(attribution.IsInitialized());

  attribution.SetDevKey("Qw7rTy9uIo1pAs3dFg5hJk");
  attribution.SetAppId("com.example.hoprace");
  attribution.Init("Qw7rTy9uIo1pAs3dFg5hJk", std::string(AttributionSdk::kCallbackObjectName));

  EXPECT_TRUE(attribution.IsInitialized());
  EXPECT_EQ(attribution.DevKey(), "Qw7rTy9uIo1pAs3dFg5hJk");
  EXPECT_EQ(attribution.AppId(), "com.example.hoprace");
  EXPECT_EQ(attribution.CallbackObjectName(), AttributionSdk::kCallbackObjectName);
  // The count covers the constructor, both setters and Init, so one start yields one Info line
  // however many calls lead up to it.
  ASSERT_EQ(sink->Count(engine::LogLevel::Info), 1);
  EXPECT_TRUE(sink->Contains("com.example.hoprace"));
  EXPECT_TRUE(sink->Contains(AttributionSdk::kCallbackObjectName));
}

// The dev key is a secret: the log shows at most its first two characters.
TEST(LocalAttributionSdk, TheDevKeyNeverReachesTheLogInTheClear) {
  struct Case {
    const char* key;
    const char* shown;
  };
  // The comma in the short key's row pins both sides of the ellipsis: a key character before or
  // after it would break the match.
  const Case cases[] = {
      {"Qw7rTy9uIo1pAs3dFg5hJk", "dev key Qw…"},
      {"Zx8Vb4", "dev key …,"},  // too short to give anything away
      {"", "dev key (none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine::Log log;
    auto sink = std::make_shared<engine::MemoryLogSink>();
    log.AddSink(sink);
    LocalAttributionSdk attribution(log);
    attribution.SetDevKey(c.key);
    attribution.SetAppId("com.example.hoprace");
    attribution.Init(c.key, "AttributionCallbacks");
    const std::string text = AllText(*sink);
    const std::string key = c.key;
    // Three characters are one more than the log may show, so finding this prefix would reveal a
    // longer leak. An empty key must skip the check, since find("") matches at position 0.
    if (key.size() >= 3) {
      EXPECT_EQ(text.find(key.substr(0, 3)), std::string::npos) << text;
    }
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace sdk
