// The shipped race heard through OpenAL: two seconds of the race mixed by a loopback device are
// not silent, the music group's level changes how loud they are, and the pause of a lost focus
// (both groups muted) silences them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/frontend/frontend_loop.h"
#include "app/startup/all_types.h"
#include "app/startup/game_startup.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/content/content_library.h"
#include "engine/content/type_registry.h"
#include "platform/desktop/openal_audio_output.h"
#include "platform/storage/disk_file_system.h"
#include "tests/app/desktop/shipped_session.h"
#include "tests/support/content_test_types.h"

namespace {

constexpr int kRate = 44100;

double Rms(const std::vector<int16_t>& samples) {
  if (samples.empty()) return 0.0;
  double sum = 0.0;
  for (int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

class RaceSound : public testing::Test {
 protected:
  void SetUp() override {
    RegisterAllTypes(types_);
    startup::StartupOptions start;
    start.files = &files_;
    start.contentDir = desktop_test::ShippedContent();
    start.seed = 11;
    start.environment = desktop_test::HomeAt(home_.Dir());
    startup::StartupResult started = startup::StartGame(types_, start);
    ASSERT_TRUE(started.game) << started.error;
    game_ = std::move(started.game);
    out_ = platform::OpenAlAudioOutput::OpenLoopback(kRate);
    ASSERT_NE(out_, nullptr) << "OpenAL Soft offers no loopback device";
    engine::AudioSystem::Of(game_->World()).SetOutput(out_.get());
    loop_ = std::make_unique<frontend::FrontendLoop>(game_->World());
    loop_->Resize(540, 960);
    session_ = std::make_unique<desktop_test::ShippedSession>(game_->World(), game_->Library(), *loop_);
  }

  void TearDown() override {
    if (game_) engine::AudioSystem::Of(game_->World()).SetOutput(nullptr);
  }

  bool StepsUntil(const std::function<bool()>& done, int steps) {
    for (int i = 0; i < steps && !done(); ++i) loop_->Step();
    return done();
  }

  // What the race sounds like for `seconds`, once a change has settled (the mixer glides gains
  // over a few milliseconds).
  std::vector<int16_t> Listen(double seconds) {
    for (int i = 0; i < 6; ++i) loop_->Step();
    out_->TakeRendered();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) loop_->Step();
    return out_->TakeRendered();
  }

  engine::TypeRegistry types_;
  platform::DiskFileSystem files_;
  content_test::TempPack home_;
  std::unique_ptr<startup::RunningGame> game_;
  std::unique_ptr<platform::OpenAlAudioOutput> out_;
  std::unique_ptr<frontend::FrontendLoop> loop_;
  std::unique_ptr<desktop_test::ShippedSession> session_;
};

TEST_F(RaceSound, IsHeardFollowsTheMusicLevelAndFallsSilentInThePause) {
  ASSERT_TRUE(StepsUntil([&] { return session_->CurrentScreen() == "Main"; }, 600));
  StepsUntil([] { return false; }, 60);
  session_->Tap(session_->ScreenPointOf("Main/StartButton"));
  ASSERT_TRUE(StepsUntil([&] { return session_->PlayerMayMove(); }, 1200)) << "the race never started";
  auto* mixer = game_->Library().FindAsset<engine::AudioMixer>("audio/master_mixer");
  ASSERT_NE(mixer, nullptr);
  // The effects are left out of the loudness comparison: the music alone changes level.
  ASSERT_TRUE(mixer->SetFloat("SoundsVolume", engine::kSilenceDecibels));

  const std::vector<int16_t> race = Listen(2.0);
  EXPECT_EQ(race.size(), static_cast<size_t>(2 * kRate * 2)) << "two seconds of stereo";
  const double loud = Rms(race);
  EXPECT_GT(loud, 300.0) << "the race music is not heard";

  // 12 dB below the player's music level is a quarter of the amplitude.
  float music = 0.0f;
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", music));
  ASSERT_TRUE(mixer->SetFloat("MusicVolume", music - 12.0f));
  const double quieter = Rms(Listen(2.0));
  EXPECT_GT(quieter, 0.15 * loud);
  EXPECT_LT(quieter, 0.4 * loud);

  ASSERT_TRUE(mixer->SetFloat("MusicVolume", music));
  ASSERT_TRUE(mixer->SetFloat("SoundsVolume", 0.0f));
  EXPECT_GT(Rms(Listen(2.0)), 0.8 * loud) << "the levels came back";

  loop_->FocusChanged(false);  // the game pauses: both groups muted
  // Nothing but OpenAL's dither, a step of one either way, is left.
  int loudest = 0;
  for (int16_t sample : Listen(2.0)) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  EXPECT_LE(loudest, 1) << "the pause is not silent";

  loop_->FocusChanged(true);
  EXPECT_GT(Rms(Listen(2.0)), 0.5 * loud) << "the sound came back after the pause";
}

}  // namespace
