/*
 * Joins one started game to the browser page and drives it from the page's callbacks. Start builds
 * the game first and the page second, and the constructor then ties drawing, sound and page
 * callbacks to them. Each Frame measures the time passed, fits the canvas, hands queued events to
 * the loop, advances it and draws. Hide and Quit arrive from the page between frames and share the
 * loop's quitting state with Frame, so nothing more runs once the loop is quitting.
 */
#include "app/web/web_game.h"

#include <emscripten.h>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace {

// Puts the error, or a general heading if there is none, on the first line and each problem on a
// line of its own: an error with two problems gives three lines.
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
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  return std::unique_ptr<WebGame>(new WebGame(std::move(started.game), std::move(page), options));
}

// Members initialise in the header's order, so game_ is set before loop_ takes its world. The game
// parameter is empty by then; use game_.
WebGame::WebGame(std::unique_ptr<startup::RunningGame> game, std::unique_ptr<platform::BrowserPage> page,
                 const startup::StartupOptions& options)
    : game_(std::move(game)),
      page_(std::move(page)),
      renderer_(platform::GlTarget::Es30),
      drawer_(renderer_, *options.files, options.contentDir.string()),
      loop_(game_->World()) {
  drawer_.SetAdMediation(&game_->AdMediation());
  loop_.SetAds(&game_->AdMediation());
  audio_ = platform::OpenAlAudioOutput::Open(game_->World().Log());
  engine::AudioSystem::Of(game_->World()).SetOutput(audio_.get());
  // These callbacks capture this, so the object must stay at one address; Start hands it out only
  // by unique_ptr.
  page_->OnFieldQuery([this](float x, float y) -> const void* { return loop_.FieldAt(x, y); });
  page_->OnHidden([this](bool hidden) { Hide(hidden); });
  page_->OnUnload([this] { Quit(); });
  // Without this the first delta would be counted from zero.
  lastFrame_ = emscripten_get_now() / 1000.0;
}

// audio_ is destroyed before game_, so the audio system must let go of the output first.
WebGame::~WebGame() { engine::AudioSystem::Of(game_->World()).SetOutput(nullptr); }

void WebGame::HandEvents() {
  using Kind = platform::PageEvent::Kind;
  for (const platform::PageEvent& e : page_->TakeEvents()) {
    switch (e.kind) {
      case Kind::PointerDown: loop_.PointerPress(e.x, e.y); break;
      case Kind::PointerUp: loop_.PointerRelease(e.x, e.y); break;
      case Kind::PointerMove: loop_.PointerMove(e.x, e.y); break;
      case Kind::TouchStart: loop_.TouchStart(e.touch, e.x, e.y); break;
      case Kind::TouchMove: loop_.TouchMove(e.touch, e.x, e.y); break;
      case Kind::TouchEnd: loop_.TouchEnd(e.touch, e.x, e.y); break;
      case Kind::Text:
        // Decode reports through length how many bytes it read, and the loop steps by that. A
        // one-byte letter followed by a two-byte one is read at 0 and 1, and the loop ends at 3.
        for (size_t at = 0, length = 0; at < e.text.size(); at += length)
          loop_.Character(engine::utf8::Decode(e.text, at, length));
        break;
      case Kind::Backspace: loop_.KeyPress(frontend::Key::Backspace); break;
      case Kind::Enter: loop_.KeyPress(frontend::Key::Enter); break;
      case Kind::Space: loop_.KeyPress(frontend::Key::Space); break;
      case Kind::Focus: loop_.FocusChanged(e.on); break;
    }
  }
}

void WebGame::Frame() {
  if (loop_.Quitting()) return;
  const double now = emscripten_get_now() / 1000.0;
  // Seconds since the last frame, about 0.0167 at 60 frames a second. Advance turns them into a
  // number of updates, possibly zero.
  const double delta = now - lastFrame_;
  lastFrame_ = now;
  page_->FitCanvas();
  // The size is set before the events are handed over, so pointer positions meet the current
  // canvas size.
  loop_.Resize(page_->Width(), page_->Height());
  HandEvents();
  const int updates = loop_.Advance(delta);
  engine::World& world = game_->World();
  // Only an update changes what is edited; until one runs, a box the page focused for a tap
  // stays focused.
  if (updates > 0) page_->WantText(engine::UISystem::Of(world).FocusedField() != nullptr);
  drawer_.Draw(world, page_->Width(), page_->Height());
  // Reported once, after the first drawing that follows a real update.
  if (firstFrame_ && updates > 0) {
    firstFrame_ = false;
    platform::BrowserPage::ReportFirstFrame();
  }
}

void WebGame::Hide(bool hidden) {
  if (loop_.Quitting()) return;
  HandEvents();  // what came before, in its order
  loop_.Minimised(hidden);
  // The time away is not played on the first frame back.
  if (!hidden) lastFrame_ = emscripten_get_now() / 1000.0;
}

void WebGame::Quit() {
  // Makes closing happen once, even if the page reports its unloading again.
  if (loop_.Quitting()) return;
  loop_.Close();
  emscripten_cancel_main_loop();
}
