// The shipped game in a real (virtual) window, played as a person would: the main screen, a
// click on the start control, the countdown, taps that hop the racer, the result screen. The
// pictures of the main screen, the countdown, the race and the result are written beside the player's files
// (or into HOP_TEST_PICTURES when it is set, to look at them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <functional>
#include <memory>
#include <string>

#include "app/desktop/desktop_game.h"
#include "app/startup/all_types.h"
#include "engine/content/type_registry.h"
#include "platform/desktop/png_file.h"
#include "tests/app/desktop/shipped_session.h"
#include "tests/support/content_test_types.h"

// Mesa's software GL driver keeps small allocations it never frees and is unloaded before the
// leak checker runs: leaks go unchecked in this binary only (every window test of it).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using desktop_test::ShippedSession;

struct Rgb {
  int r, g, b;
  int DistanceTo(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// A drawn frame, RGBA8 rows from the top.
struct Shot {
  int width;
  int height;
  std::vector<uint8_t> pixels;

  Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  Rgb At(engine::Vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // The sky behind the UI: the top left corner.
  Rgb Background() const { return At(2, 2); }
  int DistinctColours() const {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) seen.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    return static_cast<int>(seen.size());
  }
  // The share of the points of a grid over `box` whose colour is far from `colour`.
  double ShareUnlike(const ShippedSession::PixelBox& box, const Rgb& colour) const {
    int unlike = 0;
    int all = 0;
    for (float y = box.min.y + 4; y < box.max.y - 4; y += 4)
      for (float x = box.min.x + 4; x < box.max.x - 4; x += 4) {
        ++all;
        unlike += At({x, y}).DistanceTo(colour) > 60;
      }
    return all ? static_cast<double>(unlike) / all : 0.0;
  }
};

class DesktopPlay : public testing::Test {
 protected:
  void SetUp() override {
    RegisterAllTypes(types_);
    DesktopOptions options;
    options.contentDir = desktop_test::ShippedContent();
    options.seed = 7;
    DesktopGame::Failure failure;
    game_ = DesktopGame::Open(types_, options, desktop_test::HomeAt(home_.Dir()), failure);
    ASSERT_TRUE(game_) << failure.error << " (the window tests run under xvfb-run)";
    session_ = std::make_unique<ShippedSession>(game_->World(), game_->Game().Library(), game_->Loop());
  }

  // One frame as the desktop plays it: the window's events, one update, the drawing.
  void Frame() {
    game_->PollEvents();
    game_->Loop().Step();
    game_->Draw();
    game_->Present();
  }

  // Frames until `done` holds; false after `frames` frames without it.
  bool FramesUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // Draws the frame again and keeps its picture as `name`.
  Shot Picture(const std::string& name) {
    game_->Draw();
    Shot picture{game_->Width(), game_->Height(), game_->Pixels()};
    const std::vector<uint8_t>& pixels = picture.pixels;
    const char* dir = std::getenv("HOP_TEST_PICTURES");
    std::string error;
    EXPECT_TRUE(platform::WritePng(std::filesystem::path(dir ? dir : home_.Dir().string()) / name, game_->Width(),
                                   game_->Height(), pixels, error))
        << error;
    return picture;
  }

  engine::Vec2 EmptyGround() const {
    return {0.5f * static_cast<float>(game_->Width()), 0.78f * static_cast<float>(game_->Height())};
  }

  engine::TypeRegistry types_;
  content_test::TempPack home_;
  std::unique_ptr<DesktopGame> game_;
  std::unique_ptr<ShippedSession> session_;
};

TEST_F(DesktopPlay, OpensAPortraitWindowAtTheDefaultSize) {
  Frame();
  EXPECT_EQ(game_->Width(), 540);
  EXPECT_EQ(game_->Height(), 960);
}

TEST_F(DesktopPlay, ASessionFromTheMainScreenToTheResult) {
  ASSERT_TRUE(FramesUntil([&] { return session_->CurrentScreen() == "Main"; }, 600)) << "no main screen";
  Frames(60);  // the screen settles
  const Shot mainScreen = Picture("main.png");
  EXPECT_GT(mainScreen.DistinctColours(), 50) << "the main screen is nearly one colour";
  // The start control is drawn where the layout puts it, and nothing of it beyond.
  const ShippedSession::PixelBox start = session_->ScreenBoxOf("Main/StartButton");
  EXPECT_GT(mainScreen.ShareUnlike(start, mainScreen.Background()), 0.8) << "no start control where the layout puts it";
  const float middle = 0.5f * (start.min.y + start.max.y);
  EXPECT_LT(mainScreen.At({start.min.x - 12, middle}).DistanceTo(mainScreen.Background()), 20) << "the start control is too wide";
  EXPECT_LT(mainScreen.At({0.5f * (start.min.x + start.max.x), start.max.y + 12}).DistanceTo(mainScreen.Background()), 20)
      << "the start control is too tall";

  session_->Tap(session_->ScreenPointOf("Main/StartButton"));
  ASSERT_TRUE(FramesUntil([&] { return session_->CurrentScreen() == "Round"; }, 120)) << "the start control did nothing";
  // The countdown's digit is big and in the middle of the screen, in the main action's orange.
  Frames(30);
  const Shot countdown = Picture("countdown.png");
  const ShippedSession::PixelBox counter = session_->ScreenBoxOf("Round/Countdown/Counter");
  int ink = 0;
  float inkX = 0.0f;
  for (int y = static_cast<int>(counter.min.y); y < static_cast<int>(counter.max.y); ++y)
    for (int x = static_cast<int>(counter.min.x); x < static_cast<int>(counter.max.x); ++x) {
      const Rgb p = countdown.At(x, y);
      if (p.r > 230 && p.g > 110 && p.g < 170 && p.b < 100) {
        ++ink;
        inkX += static_cast<float>(x);
      }
    }
  ASSERT_GT(ink, 1500) << "no big countdown digit";
  EXPECT_NEAR(inkX / static_cast<float>(ink), 0.5f * static_cast<float>(countdown.width), 30.0f) << "the digit is off the middle";
  ASSERT_TRUE(FramesUntil([&] { return session_->PlayerMayMove(); }, 1200)) << "the countdown never let the racers go";

  // A release that comes before a frame starts the jump in that frame's update.
  const int before = session_->PlayerJumps();
  session_->Tap(EmptyGround());
  Frame();
  EXPECT_EQ(session_->PlayerJumps(), before + 1) << "the tap was not answered in the frame it came before";

  // Hop on at a steady player's pace until the round is decided.
  int frame = 0;
  bool midRaceTaken = false;
  const bool decided = FramesUntil(
      [&] {
        if (session_->CurrentScreen() == "Result") return true;
        if (++frame % 24 == 0) session_->Tap(EmptyGround());
        if (!midRaceTaken && session_->PlayerJumps() >= before + 5) {
          midRaceTaken = true;
          const Shot race = Picture("race.png");
          EXPECT_GT(race.DistinctColours(), 50) << "the race is nearly one colour";
          // The racers stand on the track in their bright colours, unlike the pale track and sky.
          int seen = 0;
          for (const engine::Vec2& at : session_->RacersOnScreen(race.width, race.height)) {
            if (at.x < 0 || at.y < 0 || at.x >= race.width || at.y >= race.height) continue;
            ++seen;
            const Rgb body = race.At(at);
            EXPECT_GT(std::max({body.r, body.g, body.b}) - std::min({body.r, body.g, body.b}), 80)
                << "no racer drawn at " << at.x << "," << at.y << ": " << body.r << " " << body.g << " " << body.b;
          }
          EXPECT_GE(seen, 3) << "fewer than three racers in view";
        }
        return false;
      },
      60 * 120);
  ASSERT_TRUE(decided) << "no result screen after two minutes of hopping; the player made " << session_->PlayerJumps()
                       << " jumps";
  EXPECT_TRUE(midRaceTaken) << "the player never made five hops";
  Frames(90);  // the result rows come in
  const Shot result = Picture("result.png");
  EXPECT_GT(result.DistinctColours(), 50) << "the result screen is nearly one colour";
  // One row for each of the five racers, each with its name written on it: dark letters on the
  // row's own colour.
  for (int row = 0; row < 5; ++row) {
    const ShippedSession::PixelBox box = session_->ScreenBoxOf("Result/Rows/Row" + std::to_string(row));
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_GT(result.ShareUnlike(box, result.Background()), 0.5) << "the row is not drawn";
    const Rgb fill = result.At({box.min.x + 0.75f * (box.max.x - box.min.x), 0.5f * (box.min.y + box.max.y)});
    EXPECT_GT(result.ShareUnlike(box, fill), 0.02) << "the row shows no name";
  }
  EXPECT_EQ(game_->Errors(), 0) << "the game logged errors";
}

}  // namespace
