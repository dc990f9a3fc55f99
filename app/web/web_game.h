// One running game on the page: the started game, the canvas and its renderer, the sound (OpenAL
// over Web Audio; the browser lets it play from the player's first tap or key on), and the
// front-end loop every windowed front end shares. Each browser frame hands the page's events to
// the loop, which runs the fixed-step updates due, and draws. Hidden page: paused; window blur:
// focus lost; leaving the page: quit, so the player's data is saved. Hiding and leaving are
// handled in the page's own event, not at a next frame: a hidden page gets none.
#pragma once

#include <memory>
#include <string>

#include "app/frontend/frontend_loop.h"
#include "app/startup/game_startup.h"
#include "platform/desktop/openal_audio_output.h"
#include "platform/gl/frame_drawer.h"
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
  void Hide(bool hidden);
  void Quit();

  std::unique_ptr<startup::RunningGame> game_;
  std::unique_ptr<platform::BrowserPage> page_;
  platform::GlRenderer renderer_;
  platform::FrameDrawer drawer_;
  std::unique_ptr<platform::OpenAlAudioOutput> audio_;  // nullptr: no sound
  frontend::FrontendLoop loop_;
  double lastFrame_ = 0.0;
  bool firstFrame_ = true;
};
