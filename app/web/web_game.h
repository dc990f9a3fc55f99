// One running game on the page: the started game, the canvas and its renderer, the sound (OpenAL
// over Web Audio; the browser lets it play from the player's first tap or key on). Each browser
// frame hands the page's events to the engine as this frame's input, ticks the world by the time
// since the last frame and draws it. Hidden page: paused; window blur: focus lost; leaving the
// page: quit, so the player's data is saved.
#pragma once

#include <memory>
#include <string>

#include "app/startup/game_startup.h"
#include "platform/gl/frame_drawer.h"
#include "platform/desktop/openal_audio_output.h"
#include "platform/gl/gl_renderer.h"
#include "platform/web/browser/browser_page.h"

namespace engine {
class TypeRegistry;
}

class WebGame {
 public:
  // Nullptr with the reason (content problems, no WebGL 2) when the game cannot run.
  static std::unique_ptr<WebGame> Start(const engine::TypeRegistry& types, const startup::StartupOptions& options,
                                        std::string& reason);
  ~WebGame();

  void Frame();

 private:
  WebGame(std::unique_ptr<startup::RunningGame> game, std::unique_ptr<platform::BrowserPage> page,
          const startup::StartupOptions& options);
  void HandEvents();
  void Quit();

  std::unique_ptr<startup::RunningGame> game_;
  std::unique_ptr<platform::BrowserPage> page_;
  platform::GlRenderer renderer_;
  platform::FrameDrawer drawer_;
  std::unique_ptr<platform::OpenAlAudioOutput> audio_;  // nullptr: no sound
  double lastFrame_ = 0.0;
  bool firstFrame_ = true;
  bool hidden_ = false;
  bool quit_ = false;
};
