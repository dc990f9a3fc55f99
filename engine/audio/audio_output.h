// What a platform implements to make sounds heard: voices that play a clip once or looping at
// a volume. The audio system starts one voice per playing source, sets its heard volume every
// frame and, after Advance, asks whether it still plays and where it is. Playback time is the
// output's own: a device plays on its clock, the null output advances by each frame's real time.
#pragma once

namespace engine {

class AudioClip;

class AudioOutput {
 public:
  using Voice = int;
  struct VoiceState {
    bool playing = false;  // false once a non-looping voice has played its clip to the end
    double time = 0.0;     // seconds into the clip
  };

  virtual ~AudioOutput() = default;

  // Starts `clip` from its beginning. The voice is the caller's until StopVoice, also after it
  // has ended by itself. The clip outlives the voice. An output that plays samples may throw
  // the clip's AudioClipError the first time it finds them corrupt (no voice is started); it
  // plays such a clip as silence afterwards.
  virtual Voice StartVoice(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void StopVoice(Voice voice) = 0;
  virtual void SetVoiceVolume(Voice voice, float volume) = 0;
  virtual void SetVoiceLoop(Voice voice, bool loop) = 0;
  virtual VoiceState State(Voice voice) const = 0;
  // Once per frame, with the real time since the last frame.
  virtual void Advance(float realDelta) = 0;
};

}  // namespace engine
