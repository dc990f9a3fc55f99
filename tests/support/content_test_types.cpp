/*
 * Describes the test types to a TypeRegistry and keeps a scratch directory for the files of a
 * content pack. RegisterTestTypes gives types, fields and callable methods their names, so content
 * can refer to them. Several of the types' hooks and methods note their calls in a list that Calls
 * fetches from the world. A TempPack makes its directory when constructed, takes files through
 * Write and removes everything when destroyed.
 */
#include "tests/support/content_test_types.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/content/type_builder.h"

namespace content_test {

// PerWorld ties the list to the world passed in, so two worlds do not mix their calls.
std::vector<std::string>& Calls(World& world) { return world.PerWorld<CallLog>().calls; }

// Members that code fills are left out: IntVar::runtime, CountCommand::count, and Mover's
// speedAtCreate and labelAtCreate. A new designer field in the header needs an entry here too.
void RegisterTestTypes(TypeRegistry& types) {
  types.Enum<Mode>("Mode", {{"Walk", Mode::Walk}, {"Run", Mode::Run}, {"Fly", Mode::Fly}});
  types.Add<RefBase>("RefBase", "Test").Field("UseReference", &RefBase::UseReference, "use the variable");
  types.Add<IntRef>("IntRef", "Test")
      .Base<RefBase>()
      .Field("Constant", &IntRef::Constant, "own value")
      .Field("Variable", &IntRef::Variable, "shared value");
  types.Add<IntVar>("IntVar", "Test").Field("_value", &IntVar::_value, "initial value").Method("Add", &IntVar::Add);
  types.Add<ACommand>("ACommand", "Test").Method("Execute", &ACommand::Execute);
  types.Add<CountCommand>("CountCommand", "Test")
      .Base<ACommand>()
      .Field("_target", &CountCommand::_target, "a variable")
      .Field("_next", &CountCommand::_next, "the next command");
  // `children` is a list of TreeRecord itself, so this description refers to the type it is still
  // adding.
  types.Add<TreeRecord>("TreeRecord", "Test")
      .Field("value", &TreeRecord::value, "value")
      .Field("children", &TreeRecord::children, "children");
  types.Add<TreeAsset>("TreeAsset", "Test").Field("_tree", &TreeAsset::_tree, "tree");
  types.Add<ObjectHolder>("ObjectHolder", "Test").Field("_object", &ObjectHolder::_object, "an object");
  types.Add<Label>("Label", "Test")
      .Field("_text", &Label::_text, "shown text")
      .Method("SetText", &Label::SetText)
      .Method("Show", &Label::Show)
      .Method("SetScore", &Label::SetScore);
  types.Add<FancyLabel>("FancyLabel", "Test").Base<Label>().Field("_glow", &FancyLabel::_glow, "glow");
  types.Add<Mover>("Mover", "Test")
      .Field("_speed", &Mover::_speed, "speed")
      .Field("_steps", &Mover::_steps, "steps")
      .Field("_loop", &Mover::_loop, "loop")
      .Field("_title", &Mover::_title, "title")
      .Field("_size", &Mover::_size, "size")
      .Field("_offset", &Mover::_offset, "offset")
      .Field("_weights", &Mover::_weights, "weights")
      .Field("_turn", &Mover::_turn, "turn")
      .Field("_tint", &Mover::_tint, "tint")
      .Field("_curve", &Mover::_curve, "curve")
      .Field("_mask", &Mover::_mask, "mask")
      .Field("_mode", &Mover::_mode, "mode")
      .Field("_lines", &Mover::_lines, "lines")
      .Field("_flags", &Mover::_flags, "flags")
      .Field("_refs", &Mover::_refs, "refs")
      .Field("_lives", &Mover::_lives, "lives")
      .Field("_level", &Mover::_level, "level")
      .Field("_command", &Mover::_command, "command")
      .Field("_commands", &Mover::_commands, "commands")
      .Field("_target", &Mover::_target, "target")
      .Field("_label", &Mover::_label, "label")
      .Field("_any", &Mover::_any, "any component")
      .Field("_labels", &Mover::_labels, "labels")
      .Field("_spawn", &Mover::_spawn, "spawned template")
      .Field("_onHit", &Mover::_onHit, "hit")
      .Field("_onScore", &Mover::_onScore, "score")
      .Field("_onName", &Mover::_onName, "name")
      .Method("Hit", &Mover::Hit);
}

TempPack::TempPack() {
  // The process id separates test programs running at once, and the counter separates packs within
  // one. It is atomic, so packs made on different threads get different numbers.
  static std::atomic<int> next{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("hop_content_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
  // Process ids are reused, so a directory left by an ended run may have this name.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

TempPack::~TempPack() { std::filesystem::remove_all(dir_); }

void TempPack::Write(const std::string& relative, const std::string& text) const {
  const auto path = dir_ / relative;
  // For "templates/racer.json" this creates `templates` below the pack, since ofstream does not
  // create directories.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace content_test
