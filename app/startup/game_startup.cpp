/*
 * Brings a game up in stages. StartGame validates the pack in a temporary world, loads the flag
 * atlas, constructs RunningGame and lets LoadContent read the manifest and choose the language;
 * only then is scene 0 requested. The constructor creates the services and leaves pointers to them
 * in the world's OutsideServices, so they depend on the RunningGame staying alive. Content faults
 * come back in StartupResult with a null game, while an unresolved user directory only turns file
 * storage off.
 */
#include "app/startup/game_startup.h"

#include <stdexcept>
#include <utility>

#include "engine/content/content_library.h"
#include "engine/files/file_system.h"
#include "engine/log/file_log_sink.h"
#include "engine/log/log.h"
#include "engine/prefs/json_file_preference_store.h"
#include "engine/scenes/scene_manager.h"
#include "game/analytics_ads/outside_services.h"
#include "sdk/geo/locale_country.h"
#include "sdk/localization/language_source.h"
#include "sdk/social/memory_event_sink.h"

namespace startup {
namespace {

// Calling an empty std::function throws, so a front end that sets no note is checked for here.
void Note(const StartupOptions& options, const std::string& text) {
  if (options.note) options.note(text);
}

// Where the player's files go; nullopt (with a note) when no usable place is set.
std::optional<platform::UserPaths> ResolvePaths(const StartupOptions& options) {
  try {
    return platform::UserPaths::Resolve(options.environment);
  } catch (const std::runtime_error& e) {
    Note(options, std::string(e.what()) + "; progress and analytics stay in memory");
    return std::nullopt;
  }
}

}  // namespace

RunningGame::RunningGame(const engine::TypeRegistry& types, const StartupOptions& options, sdk::FlagAtlas atlas)
    : atlas_(std::move(atlas)),
      paths_(ResolvePaths(options)),
      world_(engine::WorldOptions{.types = &types, .seed = options.seed, .platform = options.platform}) {
  engine::FileSystem& files = *options.files;
  for (const auto& sink : options.logSinks) world_.Log().AddSink(sink);
  if (!options.ownSinksOnly) world_.Log().AddSink(std::make_shared<engine::StderrLogSink>(engine::LogLevel::Warning));
  // Each user file stands on its own: one that fails is reported, and the others still work.
  if (paths_) {
    // The callback copies note because options is only borrowed for the constructor, while the
    // sink stays in the world's log.
    if (!options.ownSinksOnly)
      world_.Log().AddSink(std::make_shared<engine::FileLogSink>(files, paths_->LogFile().string(),
                                                                 [note = options.note](const std::string& text) {
                                                                   if (note) note(text);
                                                                 }));
    // Installed before LoadContent, which passes the world's preferences to the localization. It
    // does not depend on ownSinksOnly, so such a front end gets the file-backed store too.
    world_.SetPreferences(
        std::make_unique<engine::JsonFilePreferenceStore>(files, paths_->PreferencesFile().string(), world_.Log()));
    if (!options.ownSinksOnly)
      eventFile_ = std::make_shared<sdk::JsonLinesEventSink>(files, paths_->DataDir().string(),
                                                             [this](const std::string& text) { world_.Log().Warning(text); });
  }
  // eventFile_ is null without user paths or with ownSinksOnly; the memory sink then takes its
  // place.
  std::shared_ptr<sdk::AppEventSink> sink =
      eventFile_ ? std::shared_ptr<sdk::AppEventSink>(eventFile_) : std::make_shared<sdk::MemoryEventSink>();
  // Has to be set before LocalSocialSdk is made with it below.
  events_ = options.wrapEvents ? options.wrapEvents(world_, sink) : sink;
  attribution_ = std::make_unique<sdk::LocalAttributionSdk>(world_.Log());
  social_ = std::make_unique<sdk::LocalSocialSdk>(world_, events_);
  geo_ = std::make_unique<sdk::LocaleGeoLocation>(world_, options.environment);
  adMediation_ = std::make_unique<sdk::SimulatedAdMediation>(world_, ads_);
  sdk::DesktopNotificationService::Presenter present;
  if (options.presentNotification)
    present = [this, show = options.presentNotification](const sdk::LocalNotification& due) { show(world_, due); };
  notifications_ = std::make_unique<sdk::DesktopNotificationService>(
      world_, files, paths_ ? paths_->DataDir().string() : std::string(), clock_, std::move(present));
  // These are raw pointers to objects this RunningGame holds. Localization is missing from the
  // list because it does not exist until LoadContent has found the language tables.
  GameLogic::OutsideServices& outside = GameLogic::OutsideServices::Of(world_);
  outside.social = social_.get();
  outside.attribution = attribution_.get();
  outside.ads = &ads_;
  outside.adMediation = adMediation_.get();
  outside.notifications = notifications_.get();
  outside.clock = &clock_;
  outside.geoLocation = geo_.get();
  outside.flags = &atlas_;

  auto content = std::make_unique<engine::ContentLibrary>(world_, types, files, options.contentDir);
  // Ownership moves to the world on the next line, so the pointer is taken first.
  library_ = content.get();
  world_.SetContent(std::move(content));
}

// Members go in reverse order of declaration: the services first, then the world they were built
// on, and last the localization, clock, ad callbacks and atlas.
RunningGame::~RunningGame() = default;

bool RunningGame::LoadContent(const platform::Environment& environment, StartupResult& result) {
  if (!library_->LoadManifest()) {
    result.problems = library_->Problems();
    return false;
  }
  const auto* languages = library_->FindAsset<sdk::LanguageSource>(sdk::LanguageSource::kContentPath);
  if (!languages) {
    result.error = std::string("the content has no ") + sdk::LanguageSource::kContentPath + ".json";
    return false;
  }
  try {
    localization_.emplace(*languages, world_.Preferences(), world_.Log(),
                          sdk::LanguageCodeFromLocale(sdk::LocaleInForce(environment).value_or("")));
  } catch (const std::invalid_argument& e) {
    result.error = e.what();
    return false;
  }
  // The address holds because RunningGame can be neither copied nor moved.
  GameLogic::OutsideServices::Of(world_).localization = &*localization_;
  return true;
}

StartupResult StartGame(const engine::TypeRegistry& types, const StartupOptions& options) {
  StartupResult result;
  // Declared outside the block so that the game outlives the checking world, which is gone before
  // LoadContent runs.
  std::unique_ptr<RunningGame> game;
  {
    // Checked in a world of its own, so nothing of a pack with problems reaches the game; the
    // game's library then takes the JSON the check has parsed rather than reading it again.
    engine::World check(engine::WorldOptions{.types = &types, .seed = options.seed, .platform = options.platform});
    engine::ContentLibrary checked(check, types, *options.files, options.contentDir);
    result.problems = checked.ValidatePack();
    if (!result.problems.empty()) return result;
    std::optional<sdk::FlagAtlas> atlas;
    try {
      atlas.emplace(
          sdk::FlagAtlas::Load(*options.files, engine::JoinPath(options.contentDir.string(), sdk::kFlagAtlasIndexPath)));
    } catch (const sdk::FlagAtlasError& e) {
      result.error = e.what();
      return result;
    }
    game = std::make_unique<RunningGame>(types, options, std::move(*atlas));
    // Has to happen while checked still exists and before LoadContent uses the library.
    game->Library().AdoptDocuments(checked);
  }
  if (!game->LoadContent(options.environment, result)) return result;
  game->World().Scenes().LoadScene(0);
  // Set last: each earlier return leaves game null, which tells the front end that the start
  // failed.
  result.game = std::move(game);
  return result;
}

}  // namespace startup
