// Game time (scaled), real time, the frame step and the time scale of one world.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  // Game time since the world began, in seconds; stands still at time scale 0.
  double GameTime() const { return gameTime_; }
  float DeltaTime() const { return deltaTime_; }
  double RealTime() const { return realTime_; }
  float UnscaledDeltaTime() const { return unscaledDelta_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  // Frames per second the front end aims for; -1 means the platform default.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  uint64_t FrameCount() const { return frameCount_; }

  // Called by the world at the beginning of a frame.
  void Advance(float realDelta) {
    unscaledDelta_ = realDelta;
    deltaTime_ = realDelta * timeScale_;
    gameTime_ += deltaTime_;
    realTime_ += realDelta;
    ++frameCount_;
  }

 private:
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDelta_ = 0.0f;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = -1;
  uint64_t frameCount_ = 0;
};

}  // namespace engine
