/*
 * Exercises a content library end to end with Google Test: JSON files go into a temporary
 * directory or come from a fixture pack, a library is opened over that directory, and the tests
 * look at what it builds or which problems it reports. The string builders at the top produce
 * documents whose shape the expected problem paths depend on. Tables drive the cases for malformed
 * input, long reference chains and huge values, while the fixture-based tests cover loading,
 * validation and scene switching. A type registry has to be filled before content is opened, and
 * it is shared by reference with the world and the library. Instantiated objects and loaded assets
 * belong to one world, whose recorded calls show which hooks and methods ran.
 */
#include "engine/content/content_library.h"

#include <gtest/gtest.h>

#include "tests/support/disk_files.h"

#include <algorithm>
#include <cstdlib>

#include "engine/content/template.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scenes/scene_manager.h"
#include "tests/support/case_name.h"
#include "tests/support/content_problems.h"
#include "tests/support/content_test_types.h"

namespace content_test {
namespace {

// A valid asset, used where a test needs a file that cannot itself be the cause of a problem. Its
// 3 is also the number later tests expect in `runtime`, so changing it here breaks those checks.
const char* const kVar = R"({"type": "IntVar", "fields": {"_value": 3}})";

// A template whose root holds one Mover with the given fields, and a child "A" with a Label.
std::string MoverTemplate(const std::string& fields) {
  // `fields` is pasted in unquoted, so it must be a complete JSON object such as {"_speed": 1}.
  // The fixed shape matters to callers: the Mover is component 0 of the root, which gives problem
  // paths like /root/components/0/fields/_speed, and "#A:Label" names the Label on the child.
  return R"({"root": {"name": "R", "components": [{"type": "Mover", "fields": )" + fields +
         R"(}], "children": [{"name": "A", "components": [{"type": "Label"}]}]}})";
}

// Builds a TreeAsset whose records nest `levels` deep around an empty one; two levels give
// {"children": [{"children": [{}]}]}. Each level costs two JSON levels, an object and an array.
// With 450 levels the file is about 900 deep, under the JSON bound of 1000, so the bound of 400 on
// nested values is the one that trips. With 20000 levels the JSON bound trips first.
std::string DeepRecord(int levels) {
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += R"({"children": [)";
    close += "]}";
  }
  return R"({"type": "TreeAsset", "fields": {"_tree": )" + open + "{}" + close + "}}";
}

// A template whose root holds `count` instances of `child` (or plain leaves when it is empty).
std::string FanOut(int count, const std::string& child) {
  // Sizes multiply when the files refer to each other. FanOut(30, "") is a root and 30 leaves, 31
  // objects; 30 instances of that plus a root make 931. In a third file on top, 21 instances and
  // the root come to 1 + 21 * 931 = 19552 objects, and one more instance brings 20483, hence the
  // expected index 21 against a limit of 20000.
  std::string children;
  for (int i = 0; i < count; ++i) {
    // The separator goes before each element except the first, because JSON does not allow a
    // trailing comma.
    children += i ? ", " : "";
    children += child.empty() ? R"({"name": "leaf"})" : R"({"template": ")" + child + R"("})";
  }
  return R"({"root": {"name": "fan", "children": [)" + children + "]}}";
}

// Nests `levels` objects around a leaf, so Deep(150) is 151 objects deep. That is only about 300
// JSON levels, well below 1000, so the limit of 100 on nested objects is what the case reaches.
std::string Deep(int levels) {
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += R"({"name": "n", "children": [)";
    close += "]}";
  }
  return R"({"root": )" + open + R"({"name": "leaf"})" + close + "}";
}

// An entry gives the test name, the files to write, the thing to load with its kind in front, and
// the expected problems as file, path and a piece of the reason. When a file fails because of one
// it refers to, both are listed. The number cases sit just beyond different bounds: 99999999999
// does not fit a 32-bit int, 184467440737095516160 is ten times 2^64 and fits no 64-bit integer,
// 1e39 is above the largest float, and 1e400 is beyond a double. The padded file is 4194304 spaces
// plus 29 bytes of JSON, which makes the 4194333 in its message.
const ProblemCase kErrorCases[] = {
    {"BadJson", {{"variables/a.json", R"({"type": "IntVar", )"}}, "asset:variables/a",
     {{"variables/a.json", "/", "not valid JSON"}}},
    {"NotAnObject", {{"variables/a.json", "[1, 2]"}}, "asset:variables/a",
     {{"variables/a.json", "/", "expected a JSON object, got a list"}}},
    {"NotUtf8", {{"variables/a.json", "{\"type\": \"Int\xff\xfeVar\"}"}}, "asset:variables/a",
     {{"variables/a.json", "/", "not valid JSON"}}},
    {"UnknownAssetType", {{"variables/a.json", R"({"type": "Nope"})"}}, "asset:variables/a",
     {{"variables/a.json", "/type", "unknown type \"Nope\""}}},
    {"ComponentTypeAsAsset", {{"variables/a.json", R"({"type": "Label"})"}}, "asset:variables/a",
     {{"variables/a.json", "/type", "Label is not a data asset type"}}},
    {"AbstractAssetType", {{"variables/a.json", R"({"type": "ACommand"})"}}, "asset:variables/a",
     {{"variables/a.json", "/type", "ACommand is abstract"}}},
    {"UnknownField", {{"variables/a.json", R"({"type": "IntVar", "fields": {"_valu": 3}})"}}, "asset:variables/a",
     {{"variables/a.json", "/fields/_valu", "unknown field \"_valu\" of IntVar"}}},
    {"UnknownTopKey", {{"variables/a.json", R"({"type": "IntVar", "feilds": {}})"}}, "asset:variables/a",
     {{"variables/a.json", "/feilds", "unknown key \"feilds\""}}},
    {"WrongValueType", {{"variables/a.json", R"({"type": "IntVar", "fields": {"_value": "3"}})"}}, "asset:variables/a",
     {{"variables/a.json", "/fields/_value", "expected an integer, got a string"}}},
    {"FractionForInt", {{"variables/a.json", R"({"type": "IntVar", "fields": {"_value": 2.5}})"}}, "asset:variables/a",
     {{"variables/a.json", "/fields/_value", "expected an integer, got a number"}}},
    {"HugeInt", {{"variables/a.json", R"({"type": "IntVar", "fields": {"_value": 99999999999}})"}}, "asset:variables/a",
     {{"variables/a.json", "/fields/_value", "out of range for an int"}}},
    {"HugerThanAnyInteger",
     {{"variables/a.json", R"({"type": "IntVar", "fields": {"_value": 184467440737095516160}})"}},
     "asset:variables/a",
     {{"variables/a.json", "/fields/_value", "expected an integer"}}},
    {"NumberBeyondADouble", {{"variables/a.json", R"({"type": "IntVar", "fields": {"_value": 1e400}})"}},
     "asset:variables/a",
     {{"variables/a.json", "/", "not valid JSON: number overflow parsing '1e400'"}}},
    {"HugeFloat", {{"templates/t.json", MoverTemplate(R"({"_speed": 1e39})")}}, "template:templates/t",
     {{"templates/t.json", "/root/components/0/fields/_speed", "out of range for a float"}}},
    {"EveryProblemOfAFile",
     {{"variables/a.json", R"({"type": "CountCommand", "fields": {"_x": 1, "_target": 5, "_next": "@nowhere"}})"}},
     "asset:variables/a",
     {{"variables/a.json", "/fields/_x", "unknown field"},
      {"variables/a.json", "/fields/_target", "expected \"@path\" of a data asset, got an integer"},
      {"variables/a.json", "/fields/_next", "dangling reference: there is no data asset \"nowhere.json\""}}},
    {"AssetTypeDoesNotFit",
     {{"variables/a.json", R"({"type": "CountCommand", "fields": {"_target": "@variables/b"}})"},
      {"variables/b.json", R"({"type": "CountCommand"})"}},
     "asset:variables/a",
     {{"variables/a.json", "/fields/_target", "is a CountCommand, which does not fit the field's IntVar"}}},
    {"TemplateWhereAnAssetBelongs",
     {{"variables/a.json", R"({"type": "CountCommand", "fields": {"_target": "@templates/t"}})"},
      {"templates/t.json", R"({"root": {"name": "T"}})"}},
     "asset:variables/a",
     {{"variables/a.json", "/fields/_target", "\"templates/t\" is a template, not a data asset"}}},
    {"ProblemsOfAReferredAssetFailTheHolder",
     {{"templates/t.json", MoverTemplate(R"({"_level": "@variables/bad"})")},
      {"variables/bad.json", R"({"type": "IntVar", "fields": {"_value": true}})"}},
     "template:templates/t",
     {{"templates/t.json", "/root/components/0/fields/_level", "\"variables/bad\" has problems"},
      {"variables/bad.json", "/fields/_value", "expected an integer, got a boolean"}}},
    {"PathWithDotDot", {{"variables/a.json", R"({"type": "CountCommand", "fields": {"_target": "@../secret"}})"}},
     "asset:variables/a",
     {{"variables/a.json", "/fields/_target", "leaves the content directory"}}},
    {"AbsolutePath", {{"variables/a.json", R"({"type": "CountCommand", "fields": {"_target": "@/etc/passwd"}})"}},
     "asset:variables/a",
     {{"variables/a.json", "/fields/_target", "is absolute"}}},
    {"AssetCannotPointIntoAScene", {{"variables/a.json", R"({"type": "ObjectHolder", "fields": {"_object": "#A"}})"}},
     "asset:variables/a",
     {{"variables/a.json", "/fields/_object", "a data asset cannot refer to objects"}}},
    {"UnknownComponentType", {{"templates/t.json", R"({"root": {"name": "R", "components": [{"type": "Nope"}]}})"}},
     "template:templates/t",
     {{"templates/t.json", "/root/components/0/type", "unknown type \"Nope\""}}},
    {"AssetTypeAsComponent", {{"templates/t.json", R"({"root": {"name": "R", "components": [{"type": "IntVar"}]}})"}},
     "template:templates/t",
     {{"templates/t.json", "/root/components/0/type", "IntVar is a data asset type, not a component"}}},
    {"ObjectShapeProblems",
     {{"templates/t.json", R"({"root": {"name": "R", "colour": 1, "layer": 40, "children": [{"active": true}]}})"}},
     "template:templates/t",
     {{"templates/t.json", "/root/colour", "unknown key \"colour\" of an object"},
      {"templates/t.json", "/root/children/0", "an object needs a \"name\""},
      {"templates/t.json", "/root/layer", "layer 40 is not between 0 and 31"}}},
    {"DanglingObjectReference", {{"templates/t.json", MoverTemplate(R"({"_target": "#Nope"})")}}, "template:templates/t",
     {{"templates/t.json", "/root/components/0/fields/_target",
       "dangling reference: no object \"Nope\" under the template root"}}},
    {"DuplicateSiblingsOnAPath",
     {{"templates/t.json",
       R"({"root": {"name": "R", "components": [{"type": "Mover", "fields": {"_target": "#A/B"}}],
           "children": [{"name": "A"}, {"name": "A", "children": [{"name": "B"}]}]}})"}},
     "template:templates/t",
     {{"templates/t.json", "/root/components/0/fields/_target", "duplicate name: 2 objects named \"A\""}}},
    {"ComponentTypeDoesNotFit", {{"templates/t.json", MoverTemplate(R"({"_label": "#A:Mover"})")}},
     "template:templates/t",
     {{"templates/t.json", "/root/components/0/fields/_label", "Mover does not fit the field, which takes a Label"}}},
    {"NoSuchComponent", {{"templates/t.json", MoverTemplate(R"({"_label": "#"})")}}, "template:templates/t",
     {{"templates/t.json", "/root/components/0/fields/_label", "\"#\" has no Label component"}}},
    {"ComponentForAnObjectField", {{"templates/t.json", MoverTemplate(R"({"_target": "#A:Label"})")}},
     "template:templates/t",
     {{"templates/t.json", "/root/components/0/fields/_target", "the field takes an object"}}},
    {"WrongShapes",
     {{"templates/t.json",
       MoverTemplate(R"({"_mode": "Swim", "_tint": "#12345G", "_turn": [0, 0, 0, 0], "_mask": [40],
                         "_curve": [{"time": 1, "value": 0}, {"time": 0, "value": 1}], "_refs": {}})")}},
     "template:templates/t",
     {{"templates/t.json", "/root/components/0/fields/_mode", "expected a Mode (Walk, Run, Fly), got \"Swim\""},
      {"templates/t.json", "/root/components/0/fields/_tint", "expected a colour"},
      {"templates/t.json", "/root/components/0/fields/_turn", "zero length"},
      {"templates/t.json", "/root/components/0/fields/_mask/0", "layer 40 is not between 0 and 31"},
      {"templates/t.json", "/root/components/0/fields/_curve/1", "increasing time order"},
      {"templates/t.json", "/root/components/0/fields/_refs", "expected a list, got an object"}}},
    {"RecordFieldProblems", {{"templates/t.json", MoverTemplate(R"({"_lives": {"UseReference": 1, "Nope": 2}})")}},
     "template:templates/t",
     {{"templates/t.json", "/root/components/0/fields/_lives/UseReference", "expected true or false"},
      {"templates/t.json", "/root/components/0/fields/_lives/Nope", "unknown field \"Nope\" of IntRef"}}},
    {"TemplateContainsItself",
     {{"templates/t.json", R"({"root": {"name": "R", "children": [{"template": "templates/t"}]}})"}},
     "template:templates/t",
     {{"templates/t.json", "/root/children/0/template", "the template \"templates/t\" contains itself"}}},
    {"TemplatesContainEachOther",
     {{"templates/a.json", R"({"root": {"name": "A", "children": [{"template": "templates/b"}]}})"},
      {"templates/b.json", R"({"root": {"name": "B", "children": [{"name": "x", "children": [{"template": "@templates/a"}]}]}})"}},
     "template:templates/a",
     {{"templates/a.json", "/root/children/0/template", "\"templates/b\" has problems"},
      {"templates/b.json", "/root/children/0/children/0/template", "the template \"templates/a\" contains itself"}}},
    {"TemplateReferenceToABrokenTemplate",
     {{"templates/a.json", MoverTemplate(R"({"_spawn": "templates/b"})")},
      {"templates/b.json", R"({"root": {"name": "B", "layer": "x"}})"}},
     "template:templates/a",
     {{"templates/a.json", "/root/components/0/fields/_spawn", "\"templates/b\" has problems"},
      {"templates/b.json", "/root/layer", "expected an integer, got a string"}}},
    {"InstanceShape",
     {{"templates/a.json", R"({"root": {"name": "A", "children": [{"template": "templates/b", "components": []}]}})"},
      {"templates/b.json", R"({"root": {"name": "B"}})"}},
     "template:templates/a",
     {{"templates/a.json", "/root/children/0/components", "an instance takes its components and children"}}},
    {"TooDeep", {{"templates/t.json", Deep(150)}}, "template:templates/t",
     {{"templates/t.json", "", "objects are nested deeper than 100 levels"}}},
    {"DeepJsonDoesNotCrash", {{"templates/t.json", R"({"root": )" + std::string(100000, '[') + std::string(100000, ']') + "}"}},
     "template:templates/t",
     {{"templates/t.json", "/root/0/0/0/0/0/0/0/...", "nested deeper than 1000 levels of arrays and objects"}}},
    {"DeepRecordsDoNotCrash", {{"variables/a.json", DeepRecord(20000)}}, "asset:variables/a",
     {{"variables/a.json", "/fields/_tree/children/0/children/0/children/0/...", "nested deeper than 1000 levels"}}},
    // 30 x 31 x 31 objects: the 22nd instance of t1 (931 objects each) passes 20000.
    {"TemplateFanOut",
     {{"templates/t0.json", FanOut(30, "templates/t1")},
      {"templates/t1.json", FanOut(30, "templates/t2")},
      {"templates/t2.json", FanOut(30, "")}},
     "template:templates/t0",
     {{"templates/t0.json", "/root/children/21/template", "with this instance, the tree holds more than 20000 objects"}}},
    {"FileTooLarge", {{"variables/a.json", R"({"type": "IntVar", "pad": ")" + std::string(4 << 20, ' ') + R"("})"}},
     "asset:variables/a", {{"variables/a.json", "/", "too large: 4194333 bytes, more than the 4194304 bytes allowed"}}},
    {"DeepRecordsWithinTheJsonBound", {{"variables/a.json", DeepRecord(450)}}, "asset:variables/a",
     {{"variables/a.json", "", "values are nested deeper than 400 levels"}}},
    {"EventProblems",
     {{"templates/t.json",
       MoverTemplate(R"({"_onHit": [{"target": "#A:Label", "method": "Vanish"},
                                    {"target": "#A:Label", "method": "SetText"},
                                    {"target": "#A:Label", "method": "SetText", "arg": 3},
                                    {"target": "#A", "method": "Show"},
                                    {"target": "#A:Label", "method": "Show", "arg": 1},
                                    {"target": "A", "method": "Show"},
                                    {"target": "@variables/v", "method": "Add", "arg": 1, "when": 2}],
                         "_onScore": [{"target": "#A:Label", "method": "SetText"}]})")},
      {"variables/v.json", kVar}},
     "template:templates/t",
     {{"templates/t.json", "/root/components/0/fields/_onHit/0/method", "Label has no registered method \"Vanish\""},
      {"templates/t.json", "/root/components/0/fields/_onHit/1/method", "SetText takes a string and the event passes none"},
      {"templates/t.json", "/root/components/0/fields/_onHit/2/method/arg", "expected a string, got an integer"},
      {"templates/t.json", "/root/components/0/fields/_onHit/3/method", "a scene object offers only \"SetActive\""},
      {"templates/t.json", "/root/components/0/fields/_onHit/4/method", "Show takes no argument"},
      {"templates/t.json", "/root/components/0/fields/_onHit/5/target", "expected \"@asset/path\""},
      {"templates/t.json", "/root/components/0/fields/_onHit/6/when", "unknown listener key \"when\""},
      {"templates/t.json", "/root/components/0/fields/_onScore/0/method", "SetText takes a string and the event passes int"}}},
    {"SceneProblems",
     {{"scenes/s.json", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_target": "#"}}]}], "extra": 1})"}},
     "scene:scenes/s",
     {{"scenes/s.json", "/extra", "unknown key \"extra\" of a scene"},
      {"scenes/s.json", "/objects/0/components/0/fields/_target", "the path names no object"}}},
};

class LoaderErrorTest : public ::testing::TestWithParam<ProblemCase> {};

// Each case gets its own pack and registry, so files and types left by one case cannot change the
// result of another. The registry must be filled before the helper runs, or known types such as
// IntVar would be reported as unknown.
TEST_P(LoaderErrorTest, ReportsEveryProblemWithFileAndPathAndBuildsNothing) {
  TempPack pack;
  TypeRegistry types;
  RegisterTestTypes(types);
  ExpectProblemCase(GetParam(), pack, types);
}

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LoaderErrorTest, ::testing::ValuesIn(kErrorCases), ProblemCaseName);

// Without HOP_FIXTURES the path is relative to the working directory, so the tests then have to
// start from the directory that contains tests/fixtures.
std::filesystem::path Fixture(const char* name) {
  const char* root = std::getenv("HOP_FIXTURES");
  return std::filesystem::path(root ? root : "tests/fixtures") / "content" / name;
}

// The registry is declared before the world because the world is given its address: members are
// destroyed in reverse order, so the registry outlives the world. The constructor body runs after
// both members exist, which means the world is created with a still empty registry that is filled
// before a test body starts.
class ContentLibraryTest : public ::testing::Test {
 protected:
  ContentLibraryTest() { RegisterTestTypes(types); }
  ContentLibrary& Open(const std::filesystem::path& dir) {
    // The world takes ownership of the library, so the reference is taken before the pointer is
    // moved away. Callers must not delete the library or use it after the world lets go of it.
    auto owned = std::make_unique<ContentLibrary>(world, types, hop_test::DiskFiles(), dir);
    ContentLibrary& library = *owned;
    world.SetContent(std::move(owned));
    return library;
  }
  SceneObject* Root(const std::string& name) {
    // Looks only at the roots of the active scene, not at their children, and returns the first
    // match. With no match the result is null, so tests check it before using it.
    for (SceneObject* root : world.Scenes().ActiveScene().Roots())
      if (root->Name() == name) return root;
    return nullptr;
  }
  TypeRegistry types;
  World world{WorldOptions{&types}};
};

TEST_F(ContentLibraryTest, CleanPackLoadsItsScenesByBuildIndex) {
  ContentLibrary& library = Open(Fixture("clean_pack"));
  // The scene count and the names checked next come from the manifest, so it has to load first. A
  // scene's index is its position in the manifest's list.
  ASSERT_TRUE(library.LoadManifest());
  ASSERT_EQ(world.Scenes().SceneCount(), 2);
  EXPECT_EQ(world.Scenes().SceneName(1), "game");
  world.Scenes().LoadScene(1);
  world.Tick(0.02f);
  // The streamed message is evaluated only when the check fails, so Problems()[0] is not read from
  // an empty list. The same pattern appears in the other tests here.
  ASSERT_TRUE(library.Problems().empty()) << library.Problems()[0].Line();
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 1);

  SceneObject* player = Root("Player");
  SceneObject* director = Root("Director");
  // A failed ASSERT leaves the test at once, which keeps the dereferences below from touching a
  // null pointer.
  ASSERT_TRUE(player && director && Root("Canvas"));
  EXPECT_EQ(player->GetTransform().LocalPosition(), Vec3(0, 0, 7));
  EXPECT_EQ(player->Layer(), 3);
  Mover& racer = *player->GetComponent<Mover>();
  Mover& boss = *director->GetComponent<Mover>();
  IntVar* level = library.FindAsset<IntVar>("variables/current_level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->runtime, 4);
  // One asset, one object, whoever holds it.
  EXPECT_EQ(racer._level.Lock(), level);
  EXPECT_EQ(boss._level.Lock(), level);
  EXPECT_EQ(racer._lives.Value(), 4);
  // References inside the instance, and from the scene into it.
  EXPECT_EQ(racer._target.Lock(), &player->GetTransform().Child(0).Object());
  EXPECT_EQ(racer._label->_text, "racer");
  // Compares addresses rather than names: the scene's reference into the instance has to arrive at
  // the very object the instance's own reference found, not at a second copy with the same name.
  EXPECT_EQ(boss._target.Lock(), racer._target.Lock());
  EXPECT_EQ(boss._any.Lock(), &racer);
  EXPECT_EQ(boss._label->Object().Name(), "Score");
  // The field is declared for a Label, yet the object it holds is a FancyLabel. A derived
  // component therefore fits a field of its base type and keeps its real type.
  EXPECT_NE(dynamic_cast<FancyLabel*>(boss._label.Lock()), nullptr);
  // Asset references between assets, a cycle included.
  auto* count = dynamic_cast<CountCommand*>(boss._command.Lock());
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->_target.Lock(), level);
  // The command refers to itself. Loading must hand back the object already under construction for
  // such a reference, since loading the file again for each one would not end.
  EXPECT_EQ(count->_next.Lock(), count);
  EXPECT_EQ(racer._spawn.Path(), "templates/racer");

  // The listener receives the event's own argument: 12 passed to Invoke turns up as the argument
  // of SetScore on the object named Score. Only the last recorded call is compared, so earlier
  // calls during loading do not matter.
  boss._onScore.Invoke(12);
  EXPECT_EQ(Calls(world).back(), "Score.SetScore(12)");
}

TEST_F(ContentLibraryTest, CleanPackValidatesWithoutProblems) {
  ContentLibrary& library = Open(Fixture("clean_pack"));
  // Runs on a library on which nothing was loaded before, not even the manifest, so validation has
  // to find the pack's files by itself.
  const auto problems = library.ValidatePack();
  EXPECT_TRUE(problems.empty()) << problems[0].Line();
}

// Two templates reach the same asset by different routes, one through a plain reference and one
// through the `Variable` of a record. Both must end at a single object, and the load must be
// recorded once.
TEST_F(ContentLibraryTest, AnAssetLoadsOnceOnFirstUseAndItsHookSeesItsFields) {
  TempPack pack;
  pack.Write("variables/v.json", kVar);
  pack.Write("templates/a.json", MoverTemplate(R"({"_level": "@variables/v"})"));
  pack.Write("templates/b.json", MoverTemplate(R"({"_lives": {"Variable": "@variables/v"}})"));
  ContentLibrary& library = Open(pack.Dir());
  const Template* a = library.FindTemplate("templates/a");
  const Template* b = library.FindTemplate("templates/b");
  ASSERT_TRUE(a && b);
  // Finding a template checks its references without building what they name. The load is recorded
  // only from the first Instantiate on, which is why this check has to stand before the two
  // instantiations.
  EXPECT_TRUE(Calls(world).empty()) << "checking a template loads no asset";
  Mover& first = *library.Instantiate(*a).GetComponent<Mover>();
  Mover& second = *library.Instantiate(*b).GetComponent<Mover>();
  IntVar* v = library.FindAsset<IntVar>("variables/v");
  EXPECT_EQ(first._level.Lock(), v);
  EXPECT_EQ(second._lives.Variable.Lock(), v);
  EXPECT_EQ(std::count(Calls(world).begin(), Calls(world).end(), "loaded variables/v"), 1);
  // The file sets `_value`, not `runtime`. Finding 3 here shows that the hook ran after the fields
  // were filled in; run earlier, it could not have seen the 3.
  EXPECT_EQ(v->runtime, 3);
  EXPECT_EQ(v->Path(), "variables/v");
  EXPECT_EQ(&v->World(), &world);
  // Asking for the wrong type gives null even though the asset exists and is already loaded. It
  // does not convert the asset or throw.
  EXPECT_EQ(library.FindAsset<CountCommand>("variables/v"), nullptr) << "an asset of another type";
}

// The game's library takes the JSON the start-up's check parsed: files are read once, and what
// was checked is what is built, even when a file changes on disk in between.
TEST_F(ContentLibraryTest, ALibraryTakesTheDocumentsAnotherHasParsed) {
  TempPack pack;
  pack.Write("variables/v.json", kVar);
  pack.Write("templates/a.json", MoverTemplate(R"({"_level": "@variables/v"})"));
  pack.Write("scenes/s.json", R"({"objects": []})");
  pack.Write("manifest.json", R"({"scenes": ["scenes/s"]})");
  // A second world on the same registry, so that whatever the checking library builds stays apart
  // from the fixture's world. It is declared before the library that refers to it and is therefore
  // destroyed after it.
  World check{WorldOptions{&types}};
  ContentLibrary checked(check, types, hop_test::DiskFiles(), pack.Dir());
  const std::vector<ContentError> problems = checked.ValidatePack();
  ASSERT_TRUE(problems.empty()) << problems[0].Line();
  // Changed after validation has read the file. Had the second library gone back to disk,
  // `runtime` below would be 9 instead of 3. The new w.json was absent during validation, so it
  // cannot be among the adopted documents.
  pack.Write("variables/v.json", R"({"type": "IntVar", "fields": {"_value": 9}})");
  pack.Write("variables/w.json", R"({"type": "IntVar", "fields": {"_value": 5}})");

  ContentLibrary& library = Open(pack.Dir());
  // Has to come before the first lookup. Once this library has opened files itself, adopting would
  // mix documents from two readings, and the call throws, as the check further down shows.
  library.AdoptDocuments(checked);
  const Template* a = library.FindTemplate("templates/a");
  ASSERT_NE(a, nullptr);
  Mover& mover = *library.Instantiate(*a).GetComponent<Mover>();
  IntVar* v = library.FindAsset<IntVar>("variables/v");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->runtime, 3) << "the file was read again";
  // Only parsed documents pass between the libraries, not built objects, so the asset must belong
  // to the fixture's world and not to `check`.
  EXPECT_EQ(&v->World(), &world) << "built in this library's world";
  EXPECT_EQ(mover._level.Lock(), v);
  IntVar* w = library.FindAsset<IntVar>("variables/w");
  ASSERT_NE(w, nullptr) << "a file the other library never read is read from disk";
  EXPECT_EQ(w->runtime, 5);
  EXPECT_TRUE(library.Problems().empty());
  EXPECT_THROW(library.AdoptDocuments(checked), std::logic_error) << "this library has opened files";

  // This library has opened nothing, so the rule about the order of calls cannot be what refuses
  // it. What differs is the directory, and that gives another exception type,
  // std::invalid_argument.
  TempPack other;
  World elsewhere{WorldOptions{&types}};
  ContentLibrary unrelated(elsewhere, types, hop_test::DiskFiles(), other.Dir());
  EXPECT_THROW(unrelated.AdoptDocuments(checked), std::invalid_argument);
}

// Containing and spawning are treated differently. A template that contains itself is refused
// because its tree would have no end, but a spawn reference only names a template to be built when
// asked, so a loop through `_spawn` is allowed.
TEST_F(ContentLibraryTest, ATemplateMaySpawnATemplateThatContainsIt) {
  TempPack pack;
  pack.Write("templates/a.json", MoverTemplate(R"({"_spawn": "templates/b"})"));
  // The instance gives its own "name", which replaces the name "R" from the root of the template
  // it instantiates. The check for "Inner" below relies on that.
  pack.Write("templates/b.json", R"({"root": {"name": "B", "children": [{"template": "templates/a", "name": "Inner"}]}})");
  ContentLibrary& library = Open(pack.Dir());
  const Template* a = library.FindTemplate("templates/a");
  ASSERT_NE(a, nullptr) << library.Problems()[0].Line();
  // Follows the loop once: a is built, its Mover spawns b, and b brings a new instance of a as its
  // child. That inner Mover could spawn again, but nothing is built until it is told to.
  SceneObject& spawned = library.Instantiate(*a).GetComponent<Mover>()->_spawn.Instantiate();
  EXPECT_EQ(spawned.Name(), "B");
  EXPECT_EQ(spawned.GetTransform().Child(0).Object().Name(), "Inner");
  EXPECT_NE(spawned.GetTransform().Child(0).Object().GetComponent<Mover>(), nullptr);
}

TEST_F(ContentLibraryTest, AFileLinkedFromOutsideTheDirectoryIsRefused) {
  TempPack outside;
  // The content is a valid asset, so only the location of the file can explain the refusal.
  outside.Write("secret.json", kVar);
  TempPack pack;
  pack.Write("templates/t.json", MoverTemplate(R"({"_level": "@variables/secret"})"));
  // Creating a symbolic link does not create its parent directories, so the variables directory
  // has to exist first.
  std::filesystem::create_directories(pack.Dir() / "variables");
  std::filesystem::create_symlink(outside.Dir() / "secret.json", pack.Dir() / "variables/secret.json");
  ContentLibrary& library = Open(pack.Dir());
  // The link is reached first through the template's reference and then by a direct lookup. Both
  // must fail, and the problems must name the linked file as well as the field that refers to it.
  EXPECT_EQ(library.FindTemplate("templates/t"), nullptr);
  EXPECT_EQ(library.FindAsset("variables/secret"), nullptr);
  std::vector<std::string> lines;
  for (const auto& p : library.Problems()) lines.push_back(p.Line());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "variables/secret.json: /: the file leaves the content directory (through a link)"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "templates/t.json: /root/components/0/fields/_level: variables/secret.json cannot be used: it "
                      "has problems"),
            lines.end());
}

TEST_F(ContentLibraryTest, ValidatePackFindsEveryProblemOfEveryFile) {
  TempPack pack;
  // The entries fail for different reasons: index 1 repeats index 0, index 2 names a file that is
  // not written, and index 3 names a file that exists but lies outside scenes/. Index 0 is
  // accepted here, although the scene it names has a problem of its own.
  pack.Write("manifest.json", R"({"scenes": ["scenes/s", "scenes/s", "scenes/none", "other/s"]})");
  pack.Write("scenes/s.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  pack.Write("other/s.json", R"({"objects": []})");
  pack.Write("variables/a.json", R"({"type": "IntVar", "fields": {"_value": "x"}})");
  // Differs from the file above only in the case of its name, which is the source of the second
  // expected entry for variables/a.json, the one at "/". The test needs a file system that tells
  // the two names apart; otherwise this write would replace the broken file with a valid one.
  pack.Write("variables/A.json", kVar);
  // Has no "type" and is neither a template nor a scene, yet no line is expected for it, so
  // validation must not treat each JSON file it meets as a data asset.
  pack.Write("localization/en.json", R"({"terms": {"Play": "Play"}})");
  pack.Write("broken.json", "{");
  ContentLibrary& library = Open(pack.Dir());
  std::vector<std::string> lines;
  // Keeps the file and path and drops the reason, so messages can be reworded without touching
  // this test.
  for (const auto& p : library.ValidatePack()) lines.push_back(p.file + ": " + p.path);
  // The comparison is exact, order and number included. Files come sorted by path, and within
  // variables/a.json the bad field comes before the problem of the file as a whole. The scene
  // listed twice in the manifest still has its bad component reported once.
  const std::vector<std::string> expected = {
      "broken.json: /",
      "manifest.json: /scenes/1",
      "manifest.json: /scenes/2",
      "manifest.json: /scenes/3",
      "scenes/s.json: /objects/0/components/0/type",
      "variables/a.json: /fields/_value",
      "variables/a.json: /",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(ContentLibraryTest, ASceneWithAProblemLeavesTheLoadedSceneEmpty) {
  TempPack pack;
  pack.Write("manifest.json", R"({"scenes": ["scenes/good", "scenes/bad"]})");
  pack.Write("scenes/good.json", R"({"objects": [{"name": "A"}]})");
  // Object B is valid and comes before the faulty C. It must not appear in the scene either, which
  // shows that a scene is built whole or not at all.
  pack.Write("scenes/bad.json", R"({"objects": [{"name": "B"}, {"name": "C", "components": [{"type": "Nope"}]}]})");
  auto sink = std::make_shared<MemoryLogSink>();
  // Added before the library is opened, so that nothing logged during loading is missed. The test
  // keeps its own shared pointer to read the messages afterwards.
  world.Log().AddSink(sink);
  ContentLibrary& library = Open(pack.Dir());
  ASSERT_TRUE(library.LoadManifest());
  world.Scenes().LoadScene(0);
  world.Tick(0.02f);
  EXPECT_NE(Root("A"), nullptr);
  world.Scenes().LoadScene(1);
  world.Tick(0.02f);
  // No roots at all means that A from the previous scene is gone too: a failed load does not fall
  // back to the scene that was active before.
  EXPECT_TRUE(world.Scenes().ActiveScene().Roots().empty());
  EXPECT_TRUE(sink->Contains("scenes/bad.json: /objects/1/components/0/type: unknown type \"Nope\""));
}

// A chain of `length` files, each referring to the next: command assets through their `_next`,
// or templates whose root is an instance of the next template.
void WriteChain(const TempPack& pack, bool templates, int length) {
  // `length` counts files and the last one refers to nothing. A length of 3 writes numbers 0, 1
  // and 2, where 0 names 1, 1 names 2 and 2 ends the chain, so loading number 0 walks through the
  // whole chain.
  for (int i = 0; i < length; ++i) {
    const std::string next = std::to_string(i + 1);
    if (templates)
      pack.Write("chain/t" + std::to_string(i) + ".json",
                 i + 1 < length ? R"({"root": {"template": "chain/t)" + next + R"("}})" : R"({"root": {"name": "end"}})");
    else
      pack.Write("chain/c" + std::to_string(i) + ".json",
                 i + 1 < length ? R"({"type": "CountCommand", "fields": {"_next": "@chain/c)" + next + R"("}})"
                                : R"({"type": "CountCommand"})");
  }
}

// `loads` is the expected result for file 0, the head of the chain. A file given in `loadFirst` is
// expected to load whatever `loads` says, so it must be close enough to the end of the chain.
struct ChainCase {
  const char* what;
  bool templates;
  int length;
  int loadFirst;  // a file of the chain loaded before its head, or -1
  bool loads;
};

// Google Test finds this overload through the argument's namespace and prints the description
// instead of the bytes of the struct.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.what; }

constexpr int kMaxChain = ContentLibrary::kMaxReferenceChain;
// The cases at the limit and one past it pin down the exact boundary. In those that load file 60
// first, the chain has kMaxChain + 50 files, so the part from 60 on has kMaxChain - 10 and loads.
// The head then has just 60 new files before it meets loaded ones, but the chain is still too
// long. The count must therefore include files loaded earlier and not start over at them.
const ChainCase kChains[] = {
    {"assets at the limit", false, kMaxChain, -1, true},
    {"assets one past the limit", false, kMaxChain + 1, -1, false},
    {"thousands of assets", false, 5000, -1, false},
    {"assets whose tail was loaded first", false, kMaxChain + 50, 60, false},
    {"templates at the limit", true, kMaxChain, -1, true},
    {"thousands of templates", true, 5000, -1, false},
    {"templates whose tail was loaded first", true, kMaxChain + 50, 60, false},
};

// The fixture already has a base class, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class ReferenceChain : public ContentLibraryTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(ReferenceChain, LongerThanTheLimitIsRefusedWithoutExhaustingTheStack) {
  const ChainCase& c = GetParam();
  TempPack pack;
  WriteChain(pack, c.templates, c.length);
  World w(WorldOptions{&types});
  ContentLibrary library(w, types, hop_test::DiskFiles(), pack.Dir());
  const std::string prefix = c.templates ? "chain/t" : "chain/c";
  // Reduces both kinds of lookup to whether something was found, so the checks below are the same
  // for assets and templates. It works on one library throughout, which lets an earlier load
  // affect a later one.
  auto load = [&](int i) {
    const std::string path = prefix + std::to_string(i);
    return c.templates ? library.FindTemplate(path) != nullptr : library.FindAsset(path) != nullptr;
  };
  // Must run before file 0 is tried. The other way round, the tail would not yet be loaded when
  // the head is checked, and the case would be the same as a plain chain that is too long.
  if (c.loadFirst >= 0) {
    EXPECT_TRUE(load(c.loadFirst)) << "a part of the chain short enough loads";
  }
  EXPECT_EQ(load(0), c.loads);
  if (c.loads) {
    EXPECT_TRUE(library.Problems().empty()) << library.Problems()[0].Line();
    return;
  }
  const auto& problems = library.Problems();
  // One matching problem is enough, since files further up the chain can fail as well with reasons
  // of their own. The limit is put into the text from the constant, so changing it does not break
  // the check.
  const bool named = std::any_of(problems.begin(), problems.end(), [&](const ContentError& e) {
    return e.reason.find("makes a chain of more than " + std::to_string(kMaxChain) + " files") != std::string::npos;
  });
  EXPECT_TRUE(named);
  // Validation runs on the same library after the failed lookup and must still report the chain
  // rather than take files already visited as good.
  EXPECT_FALSE(library.ValidatePack().empty());
}

// The suffix of each test name is derived from `what`. Google Test needs these suffixes to be
// unique, so two cases must not have descriptions that turn into the same name.
INSTANTIATE_TEST_SUITE_P(Cases, ReferenceChain, testing::ValuesIn(kChains), hop_test::NameFromWhat());

// The text is made by a function that the test calls, so a string of two million bytes exists only
// while its own case runs. A lambda used here must capture nothing, or it would not convert to a
// function pointer.
struct HugeValueCase {
  const char* what;
  std::string file;  // content path and extension
  std::string (*text)(const std::string& huge);  // the file, around a value of two million bytes
};
void PrintTo(const HugeValueCase& c, std::ostream* os) { *os << c.what; }

// Puts the huge value in each place whose content a message might quote: a reference, a key, a
// field, a type, an enum value and a method name. The last two cases are not valid JSON at all, so
// there the text of the parse error is what must stay short. The broken UTF-8 case ignores its
// argument, because its bytes matter and not its size.
const HugeValueCase kHugeValues[] = {
    {"a reference naming no file", "variables/a.json",
     [](const std::string& huge) { return R"({"type": "CountCommand", "fields": {"_next": "@)" + huge + R"("}})"; }},
    {"a reference without its @", "variables/a.json",
     [](const std::string& huge) { return R"({"type": "CountCommand", "fields": {"_next": ")" + huge + R"("}})"; }},
    {"an unknown key", "variables/a.json",
     [](const std::string& huge) { return R"({"type": "IntVar", ")" + huge + R"(": 1})"; }},
    {"an unknown field", "variables/a.json",
     [](const std::string& huge) { return R"({"type": "IntVar", "fields": {")" + huge + R"(": 1}})"; }},
    {"an unknown type", "variables/a.json", [](const std::string& huge) { return R"({"type": ")" + huge + R"("})"; }},
    {"an enum value", "templates/t.json",
     [](const std::string& huge) { return MoverTemplate(R"({"_mode": ")" + huge + R"("})"); }},
    {"a method name", "templates/t.json",
     [](const std::string& huge) {
       return MoverTemplate(R"({"_onHit": [{"target": "#A:Label", "method": ")" + huge + R"("}]})");
     }},
    {"broken UTF-8", "variables/a.json", [](const std::string&) { return std::string("{\"type\": \"Int\xff\xfeVar\"}"); }},
    {"a string never closed", "variables/a.json", [](const std::string& huge) { return R"({"type": ")" + huge; }},
};

class ContentProblemMessages : public testing::TestWithParam<HugeValueCase> {};

// Problems quote a short escaped prefix of what the file holds, whatever its size or bytes.
TEST_P(ContentProblemMessages, QuoteAShortEscapedPrefixOfAHugeOrBrokenValue) {
  const HugeValueCase& c = GetParam();
  TempPack pack;
  // Two million bytes stay below the limit of 4194304 for a file, so the file is parsed and the
  // message concerns the value. A larger one would be refused for its size before that.
  pack.Write(c.file, c.text(std::string(2'000'000, 'x')));
  // This suite does not use the fixture above, so it sets up its own registry and world. They are
  // declared in order of dependence, which means the library goes first on destruction and the
  // registry outlives the world.
  TypeRegistry types;
  RegisterTestTypes(types);
  World world(WorldOptions{&types});
  ContentLibrary library(world, types, hop_test::DiskFiles(), pack.Dir());
  const std::vector<ContentError> problems = library.ValidatePack();
  // Without this check the loop below would pass on an empty list without having tested a single
  // message.
  ASSERT_FALSE(problems.empty());
  for (const ContentError& problem : problems) {
    const std::string line = problem.Line();
    // The bound covers the whole line, with the file and path as well as the reason, because an
    // unknown key also ends up in the path. A failure prints just the first 300 characters, or the
    // test log would receive the two million bytes itself.
    EXPECT_LT(line.size(), 600u) << line.substr(0, 300);
    // The byte 0xFF does not occur anywhere in valid UTF-8, so finding it means that bytes were
    // copied from the file without being escaped.
    EXPECT_EQ(line.find('\xff'), std::string::npos) << "raw bytes that are not UTF-8";
  }
}

INSTANTIATE_TEST_SUITE_P(Values, ContentProblemMessages, testing::ValuesIn(kHugeValues), hop_test::NameFromWhat());

}  // namespace
}  // namespace content_test
