/*
 * Checks how animator controllers are loaded from JSON, both from fixture files on disk and from
 * text written into temporary content. The fixture tests share a world whose content library reads
 * the fixture directory; they compare the loaded states, parameters and routes with expected
 * values and then play a model that uses them. The fault tests each write one bad controller, load
 * it through FindAsset and look at the log. A faulty controller is still returned by FindAsset, so
 * Usable() is what tells the two apart.
 */
#include "engine/animation/animator_controller.h"

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/animation/animator.h"
#include "engine/content/content_library.h"
#include "engine/content/template.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "tests/support/temp_content.h"

namespace engine {
namespace {

// ADD_FAILURE marks the test as failed but does not leave the function, so a relative path is
// still returned when the variable is not set.
std::filesystem::path Fixtures() {
  const char* root = std::getenv("HOP_FIXTURES");
  if (!root) ADD_FAILURE() << "HOP_FIXTURES is not set; run the tests through ctest";
  return std::filesystem::path(root ? root : "tests/fixtures") / "animation";
}

// The members are built before the constructor body runs: the world gets the address of a registry
// that is still empty, and the body fills it before the library is made.
class FixtureControllerTest : public ::testing::Test {
 protected:
  FixtureControllerTest() {
    RegisterRenderAndAnimationTypes(types);
    auto owned = std::make_unique<ContentLibrary>(world, types, hop_test::DiskFiles(), Fixtures());
    // The raw pointer is taken before the move, because owned is null afterwards; the world owns
    // the library from then on.
    library = owned.get();
    world.SetContent(std::move(owned));
  }
  // Declared before world, which keeps a pointer to it: members are destroyed in reverse order, so
  // the registry outlives the world.
  TypeRegistry types;
  World world{WorldOptions{&types}};
  ContentLibrary* library = nullptr;
};

TEST_F(FixtureControllerTest, LoadsStatesParametersAndTransitions) {
  const AnimatorController* controller = library->FindAsset<AnimatorController>("controllers/racer");
  ASSERT_NE(controller, nullptr);
  // The message is evaluated only when the check fails, so Problems()[0] is not read from an empty
  // list.
  ASSERT_TRUE(library->Problems().empty()) << library->Problems()[0].Line();
  ASSERT_TRUE(controller->Usable());

  const auto& states = controller->States();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0].name, "Jump");
  EXPECT_FLOAT_EQ(states[0].length, 0.5f);
  EXPECT_FALSE(states[0].loop);
  ASSERT_EQ(states[0].tracks.size(), 1u);
  EXPECT_EQ(states[0].tracks[0].target, "Body");
  EXPECT_EQ(states[0].tracks[0].positionY.Keys().size(), 3u);
  EXPECT_EQ(states[0].tracks[0].scaleY.Keys()[1], (CurveKey{0.5f, 1.0f, 0.4f, 0.0f}));
  EXPECT_TRUE(states[0].tracks[0].positionX.Keys().empty());
  ASSERT_EQ(states[0].events.size(), 1u);
  EXPECT_FLOAT_EQ(states[0].events[0].time, 0.5f);
  EXPECT_EQ(states[0].events[0].method, "Landed");
  EXPECT_TRUE(states[1].loop);
  EXPECT_EQ(states[2].tracks[0].target, "Body/Hat");

  // The default state and the ends of a route are indices into States(), and a route's parameter
  // is an index into Parameters(). Here 1 is the looping state, and parameter 1 is the bool Won.
  EXPECT_EQ(controller->DefaultState(), 1);
  EXPECT_EQ(controller->FindParameter("Won"), 1);
  EXPECT_EQ(controller->Parameters()[0].type, AnimatorParameterType::Trigger);
  EXPECT_EQ(controller->Parameters()[1].type, AnimatorParameterType::Bool);

  const auto& routes = controller->Routes();
  ASSERT_EQ(routes.size(), 3u);
  EXPECT_EQ(routes[0].from, -1) << "transitions from any state come first";
  EXPECT_EQ(routes[0].to, 0);
  EXPECT_TRUE(routes[0].trigger);
  EXPECT_EQ(routes[1].from, 0);
  EXPECT_EQ(routes[1].to, 1);
  EXPECT_TRUE(routes[1].atEnd);
  // -1 stands for no condition: this route depends on the end of the state alone.
  EXPECT_EQ(routes[1].parameter, -1);
  EXPECT_EQ(routes[2].parameter, 1);
  EXPECT_FALSE(routes[2].trigger);
  EXPECT_TRUE(routes[2].value);
}

TEST_F(FixtureControllerTest, ModelTemplatePlaysTheController) {
  const Template* tmpl = library->FindTemplate("templates/racer_model");
  ASSERT_NE(tmpl, nullptr);
  SceneObject& model = library->Instantiate(*tmpl);
  Animator& animator = *model.GetComponent<Animator>();
  Transform& body = *model.GetTransform().Find("Body");
  EXPECT_EQ(animator.CurrentStateName(), "Idle");

  animator.SetTrigger("Jump");
  // The first frame only takes the transition, so the other two put the jump at 0.25 s, half of
  // its 0.5 s.
  world.Run(3, 0.125f);  // the jump starts at the end of the first frame
  EXPECT_EQ(animator.CurrentStateName(), "Jump");
  EXPECT_FLOAT_EQ(body.LocalPosition().y, 1.2f);
  // Two more frames bring the jump to 0.5 s, where its atEnd route leads back to Idle.
  world.Run(2, 0.125f);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");

  animator.SetBool("Won", true);
  world.Run(1, 0.125f);
  EXPECT_EQ(animator.CurrentStateName(), "Dance");
  // Dance was entered at the end of the previous frame, so these 8 frames bring it to exactly 1 s.
  world.Run(8, 0.125f);
  EXPECT_FLOAT_EQ(body.Find("Hat")->Object().GetComponent<MeshRenderer>()->Color().a, 0.5f);
}

// A controller with a fault, and where and why it must be reported. The path leads through the
// JSON document, with list positions counted from 0.
struct FaultCase {
  const char* name;
  const char* fields;  // of the controller
  const char* path;
  const char* reason;  // a part of it
};
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }


const char* const kTwoStates = R"("states": [{"name": "A"}, {"name": "B"}])";

// Each row must cause exactly one error, so everything else in its fields has to be valid. For a
// repeated name or an event out of order the path leads to the later entry: times 0.5 and 0.25 are
// reported at events/1.
const FaultCase kFaults[] = {
    {"NoStates", R"("states": [])", "/fields/states", "a controller needs at least one state"},
    {"UnnamedState", R"("states": [{"length": 1}])", "/fields/states/0/name", "a clip needs a name"},
    {"RepeatedState", R"("states": [{"name": "A"}, {"name": "A"}])", "/fields/states/1/name", "clip 0 is named \"A\" already"},
    {"ZeroLength", R"("states": [{"name": "A", "length": 0}])", "/fields/states/0/length", "above 0 seconds"},
    {"EventAfterTheEnd", R"("states": [{"name": "A", "length": 0.5, "events": [{"time": 0.75, "method": "Hit"}]}])",
     "/fields/states/0/events/0/time", "within the clip, 0 to 0.5 seconds"},
    {"EventWithoutMethod", R"("states": [{"name": "A", "events": [{"time": 0.5}]}])", "/fields/states/0/events/0/method",
     "an event needs a method"},
    {"EventsOutOfOrder",
     R"("states": [{"name": "A", "events": [{"time": 0.5, "method": "Hit"}, {"time": 0.25, "method": "Hit"}]}])",
     "/fields/states/0/events/1/time", "in time order"},
    {"UnknownDefaultState", R"("defaultState": "C", "states": [{"name": "A"}])", "/fields/defaultState",
     "no state named \"C\""},
    {"RepeatedParameter", R"("states": [{"name": "A"}], "parameters": [{"name": "P"}, {"name": "P", "type": "bool"}])",
     "/fields/parameters/1/name", "another parameter is named \"P\""},
    {"UnknownTarget", R"("states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "C", "atEnd": true}])",
     "/fields/transitions/0/to", "no state named \"C\""},
    {"NoFrom", R"("states": [{"name": "A"}], "transitions": [{"to": "A", "atEnd": true}])", "/fields/transitions/0/from",
     "a transition needs a state to go from"},
    {"FromWithAnyState", R"("states": [{"name": "A"}], "transitions": [{"anyState": true, "from": "A", "to": "A", "atEnd": true}])",
     "/fields/transitions/0/from", "names no state to leave"},
    {"UnknownCondition", R"("states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "condition": "Go"}])",
     "/fields/transitions/0/condition", "no parameter named \"Go\""},
    {"NeitherConditionNorEnd", R"("states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}])",
     "/fields/transitions/0", "needs a condition or atEnd"},
};

class ControllerFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ControllerFaultTest, FaultMakesTheControllerUnusableAndIsLoggedWithItsPlace) {
  const FaultCase& c = GetParam();
  render_test::TempContent content;
  content.Write("controllers/bad.json", std::string(R"({"type": "AnimatorController", "fields": {)") + c.fields + "}}");
  const AnimatorController* controller = content.library->FindAsset<AnimatorController>("controllers/bad");
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(controller->Usable());
  // This has to be an ASSERT: entries.back() below needs at least one entry. It also relies on the
  // error being the last thing logged.
  ASSERT_EQ(content.log->Count(LogLevel::Error), 1);
  const LogEntry& entry = content.log->entries.back();
  const std::string prefix = std::string("controllers/bad.json: ") + c.path + ": ";
  // rfind from position 0 can match only at the very start, so this tests that the text begins
  // with the prefix.
  EXPECT_EQ(entry.text.rfind(prefix, 0), 0u) << entry.text;
  EXPECT_NE(entry.text.find(c.reason), std::string::npos) << entry.text;
  EXPECT_EQ(entry.context, "controllers/bad");
}

INSTANTIATE_TEST_SUITE_P(Cases, ControllerFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The unknown default state Z and the unknown target Q are independent faults, so two errors show
// that checking goes on after the first.
TEST(ControllerFaults, EveryFaultOfAControllerIsLogged) {
  render_test::TempContent content;
  content.Write("controllers/bad.json", std::string(R"({"type": "AnimatorController", "fields": {)") + kTwoStates +
                                            R"(, "defaultState": "Z", "transitions": [{"from": "A", "to": "Q", "atEnd": true}]}})");
  EXPECT_FALSE(content.library->FindAsset<AnimatorController>("controllers/bad")->Usable());
  EXPECT_EQ(content.log->Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
