// The shared front-end loop: fixed steps whatever the display rate, the window's events as the
// engine's input (in the update they arrive before), touches and keys as the primary pointer,
// and the application events of focus, minimising and closing in the order the game needs.
#include "app/frontend/frontend_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/time/time.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_system.h"
#include "platform/gl/ad_layout.h"
#include "sdk/ads/simulated_ad_mediation.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using frontend::FrontendLoop;
using frontend::Key;

// Writes down, per update, what the engine's input said and which application events arrived.
class Recorder : public engine::Component {
 public:
  // One line is written per update, with the parts in a fixed order: down, up, "(ui)", position,
  // text. A press and a release that arrive for the same update share one line, and the single
  // position on it is the later one. The tests compare whole lines, so any new part changes their
  // expected strings.
  void Update() override {
    const engine::InputState& input = World().Input();
    std::string line = "update";
    if (input.PointerDown()) line += " down";
    if (input.PointerUp()) line += " up";
    if (input.PointerConsumed()) line += " (ui)";
    if (input.PointerDown() || input.PointerUp())
      line += " at " + std::to_string(static_cast<int>(input.PointerPosition().x)) + "," +
              std::to_string(static_cast<int>(input.PointerPosition().y));
    if (!input.TextTyped().empty()) line += " text " + input.TextTyped();
    lines.push_back(line);
  }
  // Application events go into the same list as the updates, so a test can check their order among
  // themselves and against the updates.
  void OnApplicationPaused(bool paused) override { lines.push_back(paused ? "paused" : "resumed"); }
  void OnApplicationFocused(bool focused) override { lines.push_back(focused ? "focus" : "focus lost"); }
  void OnApplicationQuitting() override { lines.push_back("quit"); }

  std::vector<std::string> lines;
};

// Member order matters here: the recorder is created inside the world and the loop is built on it,
// so the world has to be declared first and is destroyed last.
struct LoopTest : testing::Test {
  LoopTest() : recorder(world.CreateObject("recorder").AddComponent<Recorder>()) {}
  engine::World world;
  Recorder& recorder;
  FrontendLoop loop{world};
};

struct DisplayCase {
  const char* name;
  double frameSeconds;  // how long each display frame lasts
  int frames;
  int updates;          // the updates those frames run in all
};

// A case passes when the frames together run the expected number of updates, however these are
// spread over the frames. At 30 Hz that is two updates a frame, at 10 Hz six.
class DisplayRates : public testing::TestWithParam<DisplayCase> {};

// One second of play is sixty updates on any display; a stall is not caught up.
TEST_P(DisplayRates, RunTheFixedStepWhateverTheDisplayRate) {
  engine::World world;
  FrontendLoop loop(world);
  int updates = 0;
  for (int i = 0; i < GetParam().frames; ++i) {
    // Advance takes the length of the display frame and returns how many fixed steps it ran, which
    // may be none. The 5 Hz case needs 60 updates from 5 frames, so the cap cannot be lower than
    // 12 without failing it.
    const int ran = loop.Advance(GetParam().frameSeconds);
    EXPECT_LE(ran, FrontendLoop::kMaxUpdatesPerFrame);
    updates += ran;
  }
  EXPECT_EQ(updates, GetParam().updates);
  // Game time has to follow the updates that ran, not the time that passed: after the two-second
  // stall it stands at the capped number of steps. The tolerance allows for rounding in the sum of
  // many steps.
  EXPECT_NEAR(world.Time().GameTime(), GetParam().updates * FrontendLoop::kStep, 1e-4);
  // With no time at all no update runs, so there is no step whose length could be checked.
  if (updates > 0) {
    EXPECT_FLOAT_EQ(world.Time().DeltaTime(), FrontendLoop::kStep);
  }
}

// At 61 Hz a frame is a little shorter than a step, so one of the 61 frames has to pass without an
// update: 61 frames make one second, which holds 60 steps. At 144 Hz more than half of the frames
// run none.
INSTANTIATE_TEST_SUITE_P(Loop, DisplayRates,
                         testing::Values(DisplayCase{"Display144Hz", 1.0 / 144, 144, 60},
                                         DisplayCase{"Display60Hz", 1.0 / 60, 60, 60},
                                         DisplayCase{"Display61Hz", 1.0 / 61, 61, 60},
                                         DisplayCase{"Display30Hz", 1.0 / 30, 30, 60},
                                         DisplayCase{"Display10Hz", 0.1, 10, 60},
                                         DisplayCase{"Display5Hz", 0.2, 5, 60},
                                         DisplayCase{"StallOfTwoSeconds", 2.0, 1, FrontendLoop::kMaxUpdatesPerFrame},
                                         DisplayCase{"NoTimeAtAll", 0.0, 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Loop, AFrameAfterAStallRunsOnlyItsOwnStep) {
  engine::World world;
  FrontendLoop loop(world);
  EXPECT_EQ(loop.Advance(2.0), FrontendLoop::kMaxUpdatesPerFrame);
  // Two seconds hold 120 steps, more than the cap lets one frame run. If the rest were kept, this
  // short frame would run more than its one step.
  EXPECT_EQ(loop.Advance(1.0 / 60), 1) << "the backlog of the stall was dropped";
}

TEST_F(LoopTest, AReleaseBeforeTheFrameIsInItsFirstUpdate) {
  loop.Resize(540, 960);
  loop.PointerPress(100, 200);
  loop.PointerRelease(110, 210);
  // The frame is long enough for two updates. The press and the release both belong to the first,
  // and the second has to see neither, or one tap would count twice.
  EXPECT_EQ(loop.Advance(2.0 / 60), 2);
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"update down up at 110,210", "update"}));
  EXPECT_EQ(world.Input().ScreenSize(), engine::Vec2(540, 960));
}

TEST_F(LoopTest, AReleaseInAFrameWithNoUpdateWaitsForTheNext) {
  loop.PointerRelease(5, 6);
  // A millisecond is shorter than a step, so no update runs, and the release must stay queued
  // instead of being cleared at the end of the frame.
  EXPECT_EQ(loop.Advance(0.001), 0);
  EXPECT_EQ(loop.Advance(1.0 / 60), 1);
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"update up at 5,6"}));
}

TEST_F(LoopTest, TheFirstTouchIsThePrimaryPointerAndTheMouseWaitsForItsEnd) {
  // Finger 7 is the primary pointer from here until its own TouchEnd. The finger and mouse events
  // that come in between must leave no mark in the recorded lines.
  loop.TouchStart(7, 10, 20);
  loop.Step();
  loop.TouchStart(8, 300, 300);  // a second finger
  loop.PointerPress(400, 400);   // the browser's emulated mouse
  // Lifting the second finger must not release the primary pointer, so the update after it is
  // recorded with neither down nor up.
  loop.TouchEnd(8, 300, 300);
  loop.Step();
  // The move and the end arrive for the same update, so only the last position, 15,25, is seen.
  // The mouse release between them is dropped, as its press was.
  loop.TouchMove(7, 12, 22);
  loop.PointerRelease(400, 400);
  loop.TouchEnd(7, 15, 25);
  loop.Step();
  // Once finger 7 has gone, the mouse is the primary pointer again and its press is recorded.
  loop.PointerPress(50, 60);
  loop.Step();
  EXPECT_EQ(recorder.lines,
            (std::vector<std::string>{"update down at 10,20", "update", "update up at 15,25", "update down at 50,60"}));
}

TEST_F(LoopTest, SpaceAndEnterTapWhereNoControlIs) {
  // Space and Enter give a press and a release in one update at -1,-1, a point off the screen
  // where no control can be hit. Backspace taps nothing, so its update is plain.
  for (Key key : {Key::Space, Key::Enter, Key::Backspace}) {
    loop.KeyPress(key);
    loop.Step();
  }
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"update down up at -1,-1", "update down up at -1,-1", "update"}));
}

TEST_F(LoopTest, FocusMinimisingAndClosingRaiseTheApplicationEventsInOrder) {
  loop.FocusChanged(false);
  loop.FocusChanged(true);
  loop.Minimised(true);
  // The second call changes nothing, so only one "paused" is expected in the list.
  loop.Minimised(true);
  EXPECT_TRUE(loop.Paused());
  EXPECT_EQ(loop.Advance(1.0), 0) << "a minimised game does not update";
  // A direct Step is held back as well: the list goes from "paused" straight to "resumed", with no
  // update between them.
  loop.Step();
  loop.Minimised(false);
  // The full second passed to Advance while minimised was discarded. Had it been stored, this
  // frame would run more than one update.
  EXPECT_EQ(loop.Advance(1.0 / 60), 1) << "and does not catch up on the time away";
  // Closing a running game raises the pause first and the quit after it. The second Close and the
  // later loss of focus add nothing to the list, since the game is already quitting.
  loop.Close();
  loop.Close();
  loop.FocusChanged(false);
  EXPECT_TRUE(loop.Quitting());
  EXPECT_EQ(loop.Advance(1.0), 0);
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"focus lost", "focus", "paused", "resumed", "update", "paused",
                                                      "quit"}));
}

TEST_F(LoopTest, ClosingAMinimisedWindowQuitsWithoutASecondPause) {
  loop.Minimised(true);
  // The pause was raised by minimising, so Close adds only the quit.
  loop.Close();
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"paused", "quit"}));
}

TEST_F(LoopTest, AnEmptyOrUnchangedSizeIsNotReported) {
  loop.Resize(540, 960);
  loop.Step();
  // An empty size leaves the last real one in place, so the game still sees 540 x 960 after the
  // next update.
  loop.Resize(0, 0);
  loop.Step();
  EXPECT_EQ(world.Input().ScreenSize(), engine::Vec2(540, 960));
  loop.Resize(1080, 720);
  loop.Step();
  EXPECT_EQ(world.Input().ScreenSize(), engine::Vec2(1080, 720));
}

TEST_F(LoopTest, TheFrameIntervalHonoursTheTargetFrameRate) {
  // Zero is the interval when no target frame rate has been set; a target of 30 gives 1/30 of a
  // second.
  EXPECT_EQ(loop.FrameInterval(), 0.0);
  world.Time().SetTargetFrameRate(30);
  EXPECT_DOUBLE_EQ(loop.FrameInterval(), 1.0 / 30);
}

// The simulated ads over the game take the taps that land on them: the banner's click, the
// full-screen ad's close control; while that ad shows, nothing reaches the game.
TEST_F(LoopTest, TheAdsTakeTheTapsThatLandOnThem) {
  sdk::AdCallbacks callbacks;
  sdk::SimulatedAdSettings settings;
  // With no delay, one update after the load calls is enough for the ads to be ready, so the test
  // needs no waiting.
  settings.loadDelay = 0.0;
  sdk::SimulatedAdMediation ads(world, callbacks, settings);
  int bannerClicks = 0;
  int closes = 0;
  callbacks.BannerAdClickedEvent.Subscribe([&] { ++bannerClicks; });
  callbacks.InterstitialAdClosedEvent.Subscribe([&] { ++closes; });
  loop.SetAds(&ads);
  loop.Resize(540, 960);
  ads.Init("0123abcd", sdk::AdUnit::Banner);
  ads.Init("0123abcd", sdk::AdUnit::Interstitial);
  ads.LoadBanner({}, sdk::BannerPosition::Bottom);
  ads.LoadInterstitial();
  loop.Step();
  ads.DisplayBanner();
  // The rectangle comes from the layout function for the size given to Resize. The two sizes must
  // agree, or the tap at the rectangle's centre could miss the banner.
  const platform::PixelRect banner = platform::ad_layout::Banner(ads.Banner(), 540, 960);
  ASSERT_FALSE(banner.IsEmpty());
  const glm::vec2 onBanner = 0.5f * (banner.min + banner.max);
  loop.PointerPress(onBanner.x, onBanner.y);
  loop.PointerRelease(onBanner.x, onBanner.y);
  // Neither of these two updates may show the tap to the recorder, which notes plain updates while
  // the banner counts its click.
  loop.Step();
  loop.Step();
  EXPECT_EQ(bannerClicks, 1);
  // Pressed beside the banner, released on it: the game's tap, not a click.
  loop.PointerPress(onBanner.x, banner.min.y - 20);
  // The press decides who owns the tap. It began 20 pixels above the banner, so the game gets both
  // halves, and the line shows the release position on the banner.
  loop.PointerRelease(onBanner.x, onBanner.y);
  loop.Step();

  ASSERT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  ASSERT_NE(ads.Overlay(), nullptr);
  loop.PointerPress(100, 100);
  loop.PointerRelease(100, 100);
  // Space would tap the game at any other time. Under the full-screen ad it is swallowed like the
  // pointer, and the update is recorded as a plain one.
  loop.KeyPress(Key::Space);
  loop.Step();
  EXPECT_NE(ads.Overlay(), nullptr) << "a tap beside the close control leaves the ad on";
  const platform::PixelRect close = platform::ad_layout::CloseControl(540, 960);
  const glm::vec2 onClose = 0.5f * (close.min + close.max);
  // The close control is hit by touch here, while the taps before it used the mouse, so both ways
  // in are checked against the ads.
  loop.TouchStart(3, onClose.x, onClose.y);
  loop.TouchEnd(3, onClose.x, onClose.y);
  loop.Step();
  loop.Step();
  EXPECT_EQ(ads.Overlay(), nullptr) << "the close control closes the ad";
  EXPECT_EQ(closes, 1);
  // With the ad gone, a tap at the point that was swallowed before reaches the game again.
  loop.PointerPress(100, 100);
  loop.PointerRelease(100, 100);
  loop.Step();
  // The coordinates are cut to whole numbers in the same way as the recorder does it, so a centre
  // on half a pixel still gives an equal string.
  const std::string bannerRelease = "update down up at " + std::to_string(static_cast<int>(onBanner.x)) + "," +
                                    std::to_string(static_cast<int>(onBanner.y));
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"update", "update", "update", bannerRelease, "update", "update",
                                                      "update", "update down up at 100,100"}));
}

// The keys while a field is being edited: characters go into it, Space is one of them, Enter
// submits, Backspace deletes, and nothing taps.
TEST(LoopKeys, EditAFocusedFieldInsteadOfTapping) {
  engine::ui_test::UIWorld ui;
  ui.AddDefaultFont();
  engine::SceneObject& root = ui.Build(R"({"root": {"name": "UI", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
    "children": [{"name": "Name", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 80]}}, {"type": "Image"},
      {"type": "InputField", "fields": {"text": "Bo", "textComponent": "#Name/Text:TextElement"}}],
      "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "TextElement", "fields": {"raycastTarget": false}}]}]}]}})");
  auto* field = root.GetTransform().Find("Name")->Object().GetComponent<engine::InputField>();
  ASSERT_NE(field, nullptr);
  std::vector<std::string> submitted;
  // Each submit is added to the list, so comparing it with a single entry also proves that Enter
  // submitted only once.
  field->OnSubmit().AddListener([&submitted](std::string text) { submitted.push_back(text); });
  FrontendLoop loop(ui.world);
  loop.Resize(1080, 1920);
  // The field is 400 x 80 in the middle of the canvas, so a tap at 540,960 hits its centre and
  // gives it the focus. The keys below depend on that focus.
  loop.PointerPress(540, 960);
  loop.PointerRelease(540, 960);
  loop.Step();
  ASSERT_TRUE(field->IsFocused());
  loop.Character(U'b');
  loop.Character(U' ');
  // A space arrives both as a character and as a key press. Only the character may add text: the
  // field goes from "Bo" to "Bob " with one space, then to "Bob Ж".
  loop.KeyPress(Key::Space);
  loop.Character(U'Ж');
  loop.Step();
  // Backspace has to remove the whole letter Ж, which takes two bytes in UTF-8, and leave "Bob "
  // behind.
  loop.KeyPress(Key::Backspace);
  loop.Step();
  EXPECT_EQ(field->Text(), "Bob ");
  loop.KeyPress(Key::Enter);
  loop.Step();
  EXPECT_EQ(submitted, std::vector<std::string>{"Bob "});
  EXPECT_FALSE(ui.world.Input().PointerUp()) << "no key tapped while the field was edited";
}


// A field, a button drawn over its right end, and a field that takes no input, on a canvas of
// 1080 x 1920 pixels: the nickname field is 400 x 80 in the middle.
constexpr const char* kFields = R"({"root": {"name": "UI", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Name", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 80]}}, {"type": "Image"},
      {"type": "InputField", "fields": {"textComponent": "#Name/Text:TextElement"}}],
      "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "TextElement", "fields": {"raycastTarget": false}}]}]},
    {"name": "Cover", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [150, 0], "sizeDelta": [100, 80]}},
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Locked", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 300], "sizeDelta": [400, 80]}},
      {"type": "Image"}, {"type": "InputField", "fields": {"interactable": false}}]}]}})";

struct FieldCase {
  const char* name;
  float x, y;
  bool field;  // a tap there edits the nickname field
};

class FieldUnderATap : public testing::TestWithParam<FieldCase> {};

// What the page asks inside the touch handler is what the next update does with the tap.
TEST_P(FieldUnderATap, IsTheFieldTheTapWillEdit) {
  engine::ui_test::UIWorld ui;
  ui.AddDefaultFont();
  engine::SceneObject& root = ui.Build(kFields);
  auto* name = root.GetTransform().Find("Name")->Object().GetComponent<engine::InputField>();
  ASSERT_NE(name, nullptr);
  FrontendLoop loop(ui.world);
  loop.Resize(1080, 1920);
  loop.Step();
  const FieldCase& c = GetParam();
  // FieldAt is asked before the touch is sent, as the page does it, and must already name the
  // field that has the focus after the update.
  EXPECT_EQ(loop.FieldAt(c.x, c.y), c.field ? name : nullptr);
  loop.TouchStart(1, c.x, c.y);
  loop.TouchEnd(1, c.x, c.y);
  loop.Step();
  EXPECT_EQ(engine::UISystem::Of(ui.world).FocusedField(), c.field ? name : nullptr);
}

// The nickname field covers x 340 to 740 and y 920 to 1000, so 345,925 is just inside and 1005 is
// five pixels below. The button is centred 150 to the right and covers x 640 to 740, which takes
// the tap at 700. Canvas y grows upwards and pixel y downwards, so the locked field at +300 has
// its centre at 960 - 300 = 660.
INSTANTIATE_TEST_SUITE_P(Loop, FieldUnderATap,
                         testing::Values(FieldCase{"InTheMiddle", 540, 960, true},
                                         FieldCase{"NearItsLeftEnd", 345, 925, true},
                                         FieldCase{"JustBelowIt", 540, 1005, false},
                                         FieldCase{"OnTheButtonOverIt", 700, 960, false},
                                         FieldCase{"OnAFieldThatTakesNoInput", 540, 660, false},
                                         FieldCase{"OffTheScreen", -1, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoopFields, NoFieldTakesATapWhilePausedClosedOrUnderTheFullScreenAd) {
  engine::ui_test::UIWorld ui;
  ui.AddDefaultFont();
  ui.Build(kFields);
  FrontendLoop loop(ui.world);
  loop.Resize(1080, 1920);
  loop.Step();
  // The field must be found while nothing stands in the way; otherwise the null results below
  // would prove nothing.
  ASSERT_NE(loop.FieldAt(540, 960), nullptr);

  sdk::AdCallbacks callbacks;
  sdk::SimulatedAdSettings settings;
  settings.loadDelay = 0.0;
  sdk::SimulatedAdMediation ads(ui.world, callbacks, settings);
  loop.SetAds(&ads);
  ads.Init("0123abcd", sdk::AdUnit::Interstitial);
  ads.LoadInterstitial();
  loop.Step();
  ASSERT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  ASSERT_NE(ads.Overlay(), nullptr);
  EXPECT_EQ(loop.FieldAt(540, 960), nullptr) << "the ad over the field takes the tap";
  // Taking the ads away leaves minimising as the only reason for the next null result.
  loop.SetAds(nullptr);

  loop.Minimised(true);
  EXPECT_EQ(loop.FieldAt(540, 960), nullptr) << "a hidden page takes no taps";
  loop.Minimised(false);
  // The field has to be back after the window is restored, which shows that the null result after
  // Close comes from closing.
  ASSERT_NE(loop.FieldAt(540, 960), nullptr);
  loop.Close();
  EXPECT_EQ(loop.FieldAt(540, 960), nullptr) << "a closed game takes no taps";
}

}  // namespace
