#include "app/web/web_game.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/ui/ui_system.h"

namespace {

// A frame after a long stall (a background tab) moves time on by at most this much.
constexpr double kLongestFrame = 0.1;

std::string Problems(const startup::StartupResult& result) {
  std::string text = result.error.empty() ? "the content pack has problems:" : result.error;
  for (const auto& problem : result.problems) text += "\n" + problem.Line();
  return text;
}

}  // namespace

std::unique_ptr<WebGame> WebGame::Start(const engine::TypeRegistry& types, const startup::StartupOptions& options,
                                        std::string& reason) {
  startup::StartupResult started = startup::StartGame(types, options);
  if (!started.game) {
    reason = Problems(started);
    return nullptr;
  }
  std::unique_ptr<platform::BrowserPage> page = platform::BrowserPage::Open("#canvas", reason);
  if (!page) return nullptr;
  return std::unique_ptr<WebGame>(new WebGame(std::move(started.game), std::move(page), options));
}

WebGame::WebGame(std::unique_ptr<startup::RunningGame> game, std::unique_ptr<platform::BrowserPage> page,
                 const startup::StartupOptions& options)
    : game_(std::move(game)),
      page_(std::move(page)),
      renderer_(platform::GlTarget::Es30),
      drawer_(renderer_, *options.files, options.contentDir.string()) {
  drawer_.SetAdMediation(&game_->AdMediation());
  audio_ = platform::OpenAlAudioOutput::Open(game_->World().Log());
  engine::AudioSystem::Of(game_->World()).SetOutput(audio_.get());
  page_->OnUnload([this] { Quit(); });
  lastFrame_ = emscripten_get_now() / 1000.0;
}

WebGame::~WebGame() { engine::AudioSystem::Of(game_->World()).SetOutput(nullptr); }

void WebGame::HandEvents() {
  engine::World& world = game_->World();
  engine::InputState& input = world.Input();
  for (const platform::PageEvent& e : page_->TakeEvents()) {
    switch (e.kind) {
      case platform::PageEvent::Kind::PointerDown: input.QueuePointerPress({e.x, e.y}); break;
      case platform::PageEvent::Kind::PointerUp: input.QueuePointerRelease({e.x, e.y}); break;
      case platform::PageEvent::Kind::PointerMove: input.QueuePointerMove({e.x, e.y}); break;
      case platform::PageEvent::Kind::Text: input.QueueText(e.text); break;
      case platform::PageEvent::Kind::Backspace: input.QueueBackspace(); break;
      case platform::PageEvent::Kind::Enter: input.QueueSubmit(); break;
      case platform::PageEvent::Kind::Focus: world.SendApplicationFocus(e.on); break;
      case platform::PageEvent::Kind::Hidden:
        if (e.on != hidden_) {
          hidden_ = e.on;
          world.SendApplicationPause(hidden_);
        }
        break;
    }
  }
}

void WebGame::Frame() {
  if (quit_) return;
  const double now = emscripten_get_now() / 1000.0;
  const double delta = std::clamp(now - lastFrame_, 0.0, kLongestFrame);
  lastFrame_ = now;
  engine::World& world = game_->World();
  if (page_->FitCanvas() || firstFrame_)
    world.Input().QueueScreenSize({static_cast<float>(page_->Width()), static_cast<float>(page_->Height())});
  HandEvents();
  world.Tick(static_cast<float>(delta));
  page_->WantText(engine::UISystem::Of(world).FocusedField() != nullptr);
  drawer_.Draw(world, page_->Width(), page_->Height());
  if (firstFrame_) {
    firstFrame_ = false;
    platform::BrowserPage::ReportFirstFrame();
  }
}

void WebGame::Quit() {
  if (quit_) return;
  quit_ = true;
  engine::World& world = game_->World();
  world.SendApplicationPause(true);
  world.SendApplicationQuit();
  emscripten_cancel_main_loop();
}
