// `hoprace play`'s arguments: what each sets, and a clear refusal naming the argument otherwise.
#include "app/desktop/desktop_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Taking a vector lets each test write its arguments as a braced list, with an empty list for
// none. The list holds only what follows the command's name, so the first entry is already an
// option.
bool Parse(const std::vector<const char*>& args, DesktopOptions& options, std::string& error) {
  return ParseDesktopOptions(args, options, error);
}

TEST(DesktopOptions, DefaultsPlayTheShippedContentWithAFreshSeed) {
  DesktopOptions options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error)) << error;
  EXPECT_EQ(options.contentDir, "content");
  // These four ask whether a value is held, not whether it is zero: seed 0 is a valid choice and
  // must stay distinct from no seed given.
  EXPECT_FALSE(options.seed);
  EXPECT_FALSE(options.frames);
  EXPECT_FALSE(options.screenshot);
  EXPECT_FALSE(options.script);
}

TEST(DesktopOptions, TakeContentSeedFramesAndScreenshot) {
  DesktopOptions options;
  std::string error;
  // The seed is 2^64 - 1, the largest that fits 64 bits. A parser going through a signed integer
  // or a double would lose it.
  ASSERT_TRUE(Parse({"--content", "packs/mine", "--seed", "18446744073709551615", "--frames", "90", "--screenshot",
                     "out.png", "--script", "tests/start.json"},
                    options, error))
      << error;
  EXPECT_EQ(options.contentDir, "packs/mine");
  EXPECT_EQ(options.seed, 18446744073709551615ull);
  EXPECT_EQ(options.frames, 90);
  EXPECT_EQ(options.screenshot, "out.png");
  EXPECT_EQ(options.script, "tests/start.json");
}

// One refused command line. The name becomes the end of the test's name, so it must be unique and
// hold only letters, digits or underscores; the error is compared whole.
struct BadArguments {
  const char* name;
  std::vector<const char*> args;
  const char* error;
};

class DesktopOptionsRefuse : public testing::TestWithParam<BadArguments> {};

TEST_P(DesktopOptionsRefuse, NamingTheArgument) {
  DesktopOptions options;
  std::string error;
  EXPECT_FALSE(Parse(GetParam().args, options, error));
  EXPECT_EQ(error, GetParam().error);
}

// The number cases sit just outside the limits: 18446744073709551616 is one above the largest
// seed, and 0 and 1000001 lie either side of 1 to 1000000. In ScriptWithoutFile a valid --frames
// comes first, so a good argument must not hide a later bad one. ScreenshotWithoutFrames is well
// formed by itself and fails only for the option it depends on.
INSTANTIATE_TEST_SUITE_P(
    DesktopOptions, DesktopOptionsRefuse,
    testing::Values(
        BadArguments{"Unknown", {"--fullscreen"}, "unknown argument '--fullscreen'"},
        BadArguments{"MissingValue", {"--seed"}, "--seed needs a value"},
        BadArguments{"EmptyContent", {"--content", ""}, "--content needs a value"},
        BadArguments{"ScriptWithoutFile", {"--frames", "3", "--script"}, "--script needs a value"},
        BadArguments{"NegativeSeed", {"--seed", "-3"},
                     "--seed takes a whole number from 0 to 18446744073709551615, not '-3'"},
        BadArguments{"SeedTooLarge", {"--seed", "18446744073709551616"},
                     "--seed takes a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
        BadArguments{"SeedWithText", {"--seed", "12abc"},
                     "--seed takes a whole number from 0 to 18446744073709551615, not '12abc'"},
        BadArguments{"NoFrames", {"--frames", "0"}, "--frames takes a number of frames from 1 to 1000000, not '0'"},
        BadArguments{"TooManyFrames", {"--frames", "1000001"},
                     "--frames takes a number of frames from 1 to 1000000, not '1000001'"},
        BadArguments{"ScreenshotWithoutFrames", {"--screenshot", "a.png"},
                     "--screenshot needs --frames: the picture is of the last frame"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
