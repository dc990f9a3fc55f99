/*
 * Lets the tests read and play the running game as a person at the window would. Screens are found
 * by searching the world's components, racers through the content library's shared assets, and
 * both are turned into pixels counted from the top left. Taps go to the frame loop as pointer
 * events and are answered when the loop next steps. Each query looks its objects up afresh, so the
 * answer belongs to the present frame and should be asked for again after stepping.
 */
#include "tests/app/desktop/shipped_session.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/content_library.h"
#include "engine/render/camera.h"
#include "engine/render/render_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/base_objects/base_object.h"
#include "game/core/runtime_lists/runtime_list.h"
#include "game/core/variables/int_variable.h"
#include "game/players/jumping/jumpable.h"
#include "game/players/jumping/player_identity.h"
#include "game/ui_core/ui_core.h"
#include "game/ui_core/ui_screen.h"

namespace desktop_test {

namespace {

// Test code may look through the world; the game never does.
UIC::UICore* Screens(engine::World& world) {
  // Only a core with a canvas on the same object counts, which is what lets CanvasOf use the
  // canvas unchecked.
  for (engine::Component* c : world.AllComponents())
    if (auto* core = dynamic_cast<UIC::UICore*>(c); core && core->Object().GetComponent<engine::Canvas>()) return core;
  return nullptr;
}

}  // namespace

std::filesystem::path ShippedContent() {
  const char* fixtures = std::getenv("HOP_FIXTURES");
  if (!fixtures) throw std::runtime_error("HOP_FIXTURES is not set; run the tests through ctest");
  // Two folders up from the fixtures: /a/tests/fixtures leads to /a/content.
  return std::filesystem::path(fixtures) / ".." / ".." / "content";
}

platform::Environment HomeAt(const std::filesystem::path& home) {
  // The path is captured by value, so the environment may outlive the argument. The fixed language
  // keeps the machine's own settings out of the tests, and other names read as unset.
  return [home](std::string_view name) -> std::optional<std::string> {
    if (name == "HOPRACE_HOME") return home.string();
    if (name == "LANG") return "en_GB.UTF-8";
    return std::nullopt;
  };
}

ShippedSession::ShippedSession(engine::World& world, engine::ContentLibrary& library, frontend::FrontendLoop& loop)
    : world_(world), library_(library), loop_(loop) {}

// With no screen up the name is empty, so a test waiting for a named screen just keeps stepping.
std::string ShippedSession::CurrentScreen() const {
  UIC::UICore* core = Screens(world_);
  UIC::UIScreen* top = core ? core->CurrentScreen() : nullptr;
  return top ? top->Object().Name() : "";
}

namespace {

// The path starts below the core's object, as in "Main/StartButton". A missing control throws, so
// a renamed one fails with its path instead of a null access.
engine::Transform& Control(engine::World& world, std::string_view path) {
  UIC::UICore* core = Screens(world);
  engine::Transform* control = core ? core->Object().GetTransform().Find(path) : nullptr;
  if (!control) throw std::runtime_error("the screens have no " + std::string(path));
  return *control;
}

// Call this only after Control has succeeded: it does not check that the screens exist.
const engine::Canvas& CanvasOf(engine::World& world) { return *Screens(world)->Object().GetComponent<engine::Canvas>(); }

}  // namespace

engine::Vec2 ShippedSession::ScreenPointOf(std::string_view path) const {
  const engine::Vec3 centre = Control(world_, path).Position();
  return CanvasOf(world_).CanvasToScreen({centre.x, centre.y});
}

ShippedSession::PixelBox ShippedSession::ScreenBoxOf(std::string_view path) const {
  engine::Transform& control = Control(world_, path);
  const auto* rect = control.Object().GetComponent<engine::RectTransform>();
  if (!rect) throw std::runtime_error(std::string(path) + " has no rectangle");
  const engine::Vec3 at = control.Position();
  const engine::Rect local = rect->GetRect();
  const engine::Vec2 a = CanvasOf(world_).CanvasToScreen({at.x + local.x, at.y + local.y});
  const engine::Vec2 b = CanvasOf(world_).CanvasToScreen({at.x + local.x + local.width, at.y + local.y + local.height});
  // The conversion may turn the vertical axis over, so the corners are sorted again to keep min at
  // the top left.
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Press and release arrive with no frame between them, so one step sees the whole tap.
void ShippedSession::Tap(engine::Vec2 at) {
  loop_.PointerPress(at.x, at.y);
  loop_.PointerRelease(at.x, at.y);
}

// The player is the racer whose identity matches the shared player id. Entries may no longer lock
// to a live object and are skipped; null means that no racer matches yet.
GameCore::BaseObjects::BaseObject* ShippedSession::Player() const {
  auto* racers = library_.FindAsset<GameCore::RuntimeLists::RuntimeList>("lists/racers");
  auto* playerId = library_.FindAsset<GameCore::Variables::IntVariable>("variables/actual_player_id");
  if (!racers || !playerId) return nullptr;
  for (const auto& entry : racers->Objects()) {
    GameCore::BaseObjects::BaseObject* racer = entry.Lock();
    auto* identity = racer ? racer->Component<GameLogic::Components::PlayerIdentity>() : nullptr;
    if (identity && identity->PlayerID().Value() == playerId->Value()) return racer;
  }
  return nullptr;
}

// Points can lie outside the picture, and skipped racers leave no gap, so an index here is not an
// index in the racer list.
std::vector<engine::Vec2> ShippedSession::RacersOnScreen(int width, int height) const {
  std::vector<engine::Vec2> points;
  const auto& cameras = engine::RenderList::Of(world_).Cameras();
  auto* racers = library_.FindAsset<GameCore::RuntimeLists::RuntimeList>("lists/racers");
  if (cameras.empty() || !racers) return points;
  const engine::Camera& camera = *cameras.front();
  // The world is left-handed: x right, y up, z ahead, as the drawing's view keeps it.
  const engine::Transform& eye = camera.GetTransform();
  const glm::mat3 axes = glm::mat3_cast(eye.Rotation());
  // A rotation's transpose is its inverse, so this turns world directions into the camera's axes;
  // the last column then moves the eye to the origin.
  glm::mat4 view(glm::transpose(axes));
  view[3] = glm::vec4(-(glm::transpose(axes) * eye.Position()), 1.0f);
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(camera.FieldOfView()),
                                                     static_cast<float>(width) / static_cast<float>(height),
                                                     camera.NearClip(), camera.FarClip());
  for (const auto& entry : racers->Objects()) {
    GameCore::BaseObjects::BaseObject* racer = entry.Lock();
    if (!racer) continue;
    // The body sits half a unit above the racer's feet.
    const glm::vec4 clip = projection * view * glm::vec4(racer->Object().GetTransform().Position() + engine::Vec3(0, 0.5f, 0), 1.0f);
    // Here w is the distance ahead of the camera. At zero the division fails, and behind the
    // camera the point would come out mirrored.
    if (clip.w <= 0.0f) continue;
    // Clip space runs from -1 to 1 with y up, pixels from 0 with y down. In a 540 by 960 picture,
    // x 0 and y 0.5 become 270 and 240.
    points.push_back({(clip.x / clip.w * 0.5f + 0.5f) * width, (0.5f - clip.y / clip.w * 0.5f) * height});
  }
  return points;
}

int ShippedSession::PlayerJumps() const {
  GameCore::BaseObjects::BaseObject* player = Player();
  auto* jumpable = player ? player->Component<GameLogic::Components::Jumpable>() : nullptr;
  // -1 stands for no player, distinct from a player who has not jumped.
  return jumpable ? jumpable->Jumps() : -1;
}

bool ShippedSession::PlayerMayMove() const {
  GameCore::BaseObjects::BaseObject* player = Player();
  auto* identity = player ? player->Component<GameLogic::Components::PlayerIdentity>() : nullptr;
  return identity && identity->CanMove().Value();
}

}  // namespace desktop_test
