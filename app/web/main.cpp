// The browser front end: the game of content/ (preloaded with the page at /content) on the page's
// canvas. The browser drives the frames; the player's files live in the page's local storage.
#include <emscripten.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/startup/all_types.h"
#include "app/startup/game_startup.h"
#include "app/web/web_game.h"
#include "engine/content/type_registry.h"
#include "platform/storage/disk_file_system.h"
#include "platform/web/browser/browser_page.h"
#include "platform/web/browser/console_log_sink.h"
#include "platform/web/browser/local_storage.h"
#include "platform/web/core/bounded_event_log.h"
#include "platform/web/core/browser_environment.h"
#include "platform/web/core/stored_file_system.h"

namespace {

// Given to both the stored file system and the browser environment below, so the two agree on
// where the player's files live.
constexpr const char* kStorageRoot = "/user";

// Everything the page keeps alive until it closes: the main loop outlives main().
struct Site {
  // The order matters: files is built over storage and preloaded, and game starts with types and
  // files, so each member stands after what it uses.
  engine::TypeRegistry types;
  platform::DiskFileSystem preloaded;
  std::unique_ptr<platform::KeyValueStore> storage;
  std::unique_ptr<platform::StoredFileSystem> files;
  std::unique_ptr<WebGame> game;
};

// The main loop passes back the Site pointer registered in main(). game is not checked here, so
// the loop may start only once game is set.
void Frame(void* site) {
  static_cast<Site*>(site)->game->Frame();
}

}  // namespace

int main() {
  auto* site = new Site();
  RegisterAllTypes(site->types);
  // The memory store takes the same place when local storage is unavailable, so the rest of the
  // start-up need not know which one it got.
  if (platform::LocalStorage::Available()) {
    site->storage = std::make_unique<platform::LocalStorage>();
  } else {
    site->storage = std::make_unique<platform::MemoryKeyValueStore>();
    platform::ConsolePrint(engine::LogLevel::Warning,
                           "the browser keeps no storage for this page: progress lasts until the page closes");
  }
  site->files = std::make_unique<platform::StoredFileSystem>(*site->storage, kStorageRoot, site->preloaded);

  startup::StartupOptions options;
  options.files = site->files.get();
  options.contentDir = "/content";
  // The clock's tick count gives each page load a different seed.
  options.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  options.platform = engine::PlatformKind::Web;
  options.environment = platform::BrowserEnvironment(kStorageRoot, platform::BrowserPage::LanguageTag());
  options.logSinks.push_back(std::make_shared<platform::ConsoleLogSink>());
  options.ownSinksOnly = true;
  // Both arguments are ignored: the sink passed in is replaced, not wrapped, and event lines go to
  // the console.
  options.wrapEvents = [](engine::World&, std::shared_ptr<sdk::AppEventSink>) -> std::shared_ptr<sdk::AppEventSink> {
    return std::make_shared<platform::BoundedEventLog>(
        [](const std::string& line) { platform::ConsolePrint(engine::LogLevel::Info, line); });
  };
  options.note = [](const std::string& text) { platform::ConsolePrint(engine::LogLevel::Warning, text); };

  std::string reason;
  site->game = WebGame::Start(site->types, options, reason);
  if (!site->game) {
    platform::BrowserPage::ReportFailure(reason);
    return 1;
  }
  // A rate of 0 lets the browser's animation frames set the pace. The last 0 makes this call
  // return, so main() ends while Frame keeps being called.
  emscripten_set_main_loop_arg(Frame, site, 0, 0);
  return 0;
}
