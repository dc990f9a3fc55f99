/*
 * Runs one game at a time without a window: Start goes through the shared start-up and sets a
 * NullPlatform on the new world, Frame drives it, and Stop takes both down. Frame does nothing
 * while no game runs.
 */
#include "app/headless/headless_game.h"

#include <cstdio>
#include <utility>

#include "app/startup/game_startup.h"
#include "engine/content/content_error.h"
#include "platform/null/null_platform.h"

HeadlessGame::HeadlessGame(const engine::TypeRegistry& types, std::filesystem::path contentDir, std::filesystem::path home,
                           uint64_t seed)
    : types_(types), contentDir_(std::move(contentDir)), home_(std::move(home)), seed_(seed) {}

HeadlessGame::~HeadlessGame() { Stop(); }

startup::RunningGame* HeadlessGame::Start(const std::function<void(startup::StartupOptions&)>& prepare, std::string& error) {
  // Pointers from an earlier Start die here, and a failed start leaves no game running.
  Stop();
  startup::StartupOptions options;
  options.files = &files_;
  options.contentDir = contentDir_;
  options.seed = seed_;
  const platform::Environment process = platform::ProcessEnvironment();
  // Answers HOPRACE_HOME with this game's own directory and passes other names to the process;
  // both are captured by value.
  options.environment = [process, home = home_.string()](std::string_view name) -> std::optional<std::string> {
    if (name == "HOPRACE_HOME") return home;
    return process(name);
  };
  options.note = [](const std::string& text) { std::fprintf(stderr, "hoprace: %s\n", text.c_str()); };
  // Comes after the defaults, so prepare can replace any of them.
  if (prepare) prepare(options);
  startup::StartupResult started = startup::StartGame(types_, options);
  if (!started.game) {
    error = started.error;
    for (const engine::ContentError& problem : started.problems) error += (error.empty() ? "" : "; ") + problem.Line();
    if (error.empty()) error = "the content in " + contentDir_.string() + " could not be loaded";
    return nullptr;
  }
  game_ = std::move(started.game);
  platform_ = std::make_unique<platform::NullPlatform>(game_->World(), kStep);
  return game_.get();
}

void HeadlessGame::Stop() {
  // The platform goes first because it was built on the game's world.
  platform_.reset();
  game_.reset();
}

void HeadlessGame::Frame() {
  if (platform_) platform_->Frame();
}
