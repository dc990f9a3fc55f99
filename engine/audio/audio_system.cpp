/*
 * Keeps the list of playing sources in step with the voices on the output. Start adds a source
 * once its voice exists, and Release, the one way out of the list, stops the voice and resets the
 * source.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

AudioSystem& AudioSystem::Of(World& world) { return world.PerWorld<AudioSystem>(); }

// The old output must stop its own voices, so the list is emptied before the pointer changes.
void AudioSystem::SetOutput(AudioOutput* output) {
  while (!playing_.empty()) Release(playing_.size() - 1);
  output_ = output;
}

void AudioSystem::Start(AudioSource& source) {
  if (source.playing_) Release(source.slot_);
  if (!output_) return;
  try {
    // May throw, so the source joins the list only afterwards and stays stopped on failure.
    source.voice_ = output_->StartVoice(*source.Clip(), source.Loop(), source.HeardVolume());
  } catch (const AudioClipError& e) {
    source.World().Log().Error(e.what());
    return;
  }
  source.playing_ = true;
  source.time_ = 0.0;
  source.slot_ = playing_.size();
  playing_.push_back(&source);
}

void AudioSystem::Stop(AudioSource& source) {
  if (source.playing_) Release(source.slot_);
}

void AudioSystem::SetLoop(AudioSource& source) {
  if (source.playing_) output_->SetVoiceLoop(source.voice_, source.Loop());
}

void AudioSystem::Release(size_t slot) {
  AudioSource& source = *playing_[slot];
  output_->StopVoice(source.voice_);
  source.playing_ = false;
  source.time_ = 0.0;
  // The last source fills the gap and learns its new slot: releasing slot 0 of 3 moves slot 2
  // there. For the last slot this changes nothing.
  playing_[slot] = playing_.back();
  playing_[slot]->slot_ = slot;
  playing_.pop_back();
}

void AudioSystem::Tick(float realDelta) {
  if (!output_) return;
  output_->Advance(realDelta);
  // Backwards, so a release swaps in a source already seen.
  for (size_t slot = playing_.size(); slot-- > 0;) {
    AudioSource& source = *playing_[slot];
    const AudioOutput::VoiceState state = output_->State(source.voice_);
    if (!state.playing) {
      Release(slot);
      continue;
    }
    source.time_ = state.time;
    output_->SetVoiceVolume(source.voice_, source.HeardVolume());
  }
}

}  // namespace engine
