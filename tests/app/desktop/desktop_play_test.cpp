// The shipped game in a real (virtual) window, played as a person would: the main screen, a
// click on the start control, the countdown, taps that hop the racer, the result screen. The
// pictures of the main screen, the race and the result are written beside the player's files
// (or into HOP_SCREENSHOT_DIR when it is set, to look at them).
#include <gtest/gtest.h>

#include <cstdlib>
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
// leak checker runs: leaks go unchecked in this binary only.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using desktop_test::ShippedSession;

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
  std::vector<uint8_t> Picture(const std::string& name) {
    game_->Draw();
    std::vector<uint8_t> pixels = game_->Pixels();
    const char* dir = std::getenv("HOP_SCREENSHOT_DIR");
    std::string error;
    EXPECT_TRUE(platform::WritePng(std::filesystem::path(dir ? dir : home_.Dir().string()) / name, game_->Width(),
                                   game_->Height(), pixels, error))
        << error;
    return pixels;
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
  Picture("main.png");

  session_->Tap(session_->ScreenPointOf("Main/StartButton"));
  ASSERT_TRUE(FramesUntil([&] { return session_->CurrentScreen() == "Round"; }, 120)) << "the start control did nothing";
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
          Picture("race.png");
        }
        return false;
      },
      60 * 120);
  ASSERT_TRUE(decided) << "no result screen after two minutes of hopping; the player made " << session_->PlayerJumps()
                       << " jumps";
  EXPECT_TRUE(midRaceTaken) << "the player never made five hops";
  Frames(90);  // the result rows come in
  Picture("result.png");
  EXPECT_EQ(game_->Errors(), 0) << "the game logged errors";
}

}  // namespace
