// Test-only components, data assets and records covering every kind of designer field, and
// a temporary content pack written from inline JSON.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/curve.h"
#include "engine/content/event.h"
#include "engine/content/layer_mask.h"
#include "engine/content/template_ref.h"
#include "engine/content/type_builder.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace content_test {

using namespace engine;

// What the doubles below did, in order; one per world.
struct CallLog {
  std::vector<std::string> calls;
};
// The reference is to the world's own log, so a test can clear it after setup and then compare
// just what its own steps append.
inline std::vector<std::string>& Calls(World& world) { return world.PerWorld<CallLog>().calls; }

enum class Mode { Walk, Run, Fly };

class IntVar : public Asset {
 public:
  // The registered field, which content sets; `runtime` is left out of RegisterTestTypes and takes
  // its value from here after loading.
  int _value = 0;
  int runtime = 0;
  // Copying here gives later changes a value of their own: a file with `_value` 9 starts `runtime`
  // at 9, and Add(1) then makes it 10 while `_value` stays 9.
  void OnAfterLoad() override {
    runtime = _value;
    Calls(World()).push_back("loaded " + Path());
  }
  void Add(int amount) { runtime += amount; }
};

// The pure virtual method makes this type impossible to build by itself. It is registered all the
// same, so that a field of type Handle<ACommand> can name it and accept a derived asset.
class ACommand : public Asset {
 public:
  virtual void Execute() = 0;
};

class CountCommand : public ACommand {
 public:
  // Not a registered field, so it starts at 0 and changes only when Execute runs; a test reads it
  // to prove that the call arrived.
  int count = 0;
  Handle<IntVar> _target;
  Handle<ACommand> _next;
  void Execute() override { ++count; }
};

// Data assets live outside scenes; this one tries to point into one.
class ObjectHolder : public Asset {
 public:
  Handle<SceneObject> _object;
};

// A record holding a list of itself.
struct TreeRecord {
  int value = 0;
  // A vector may be declared with a type that is still incomplete, which lets the record contain
  // itself. The default is an empty list, so a default record ends the recursion at once.
  std::vector<TreeRecord> children;
};
class TreeAsset : public Asset {
 public:
  TreeRecord _tree;
};

// Registered as a record of its own, so that IntRef receives `UseReference` through its base and
// not as a field it lists itself.
struct RefBase {
  bool UseReference = false;
};
struct IntRef : RefBase {
  int Constant = 0;
  Handle<IntVar> Variable;
  // With `UseReference` false and `Constant` 6 the result is 6 and `Variable` is not touched. With
  // it true the handle is read, so `Variable` must be set; a variable loaded with 9 gives 9 until
  // Add changes it.
  int Value() const { return UseReference ? Variable->runtime : Constant; }
};

class Label : public Component {
 public:
  std::string _text = "label";
  // Logs the object's name together with the argument, as in "A.SetText(passed)", so a test can
  // tell which target ran and whether it got a fixed or a passed value.
  void SetText(std::string text) {
    _text = text;
    Calls(World()).push_back(Object().Name() + ".SetText(" + text + ")");
  }
  void Show() { Calls(World()).push_back(Object().Name() + ".Show"); }
  void SetScore(int score) { Calls(World()).push_back(Object().Name() + ".SetScore(" + std::to_string(score) + ")"); }
  void OnCreated() override { Calls(World()).push_back("created " + Object().Name()); }
};

// Adds no hooks or methods, so it logs exactly as a Label does. A Handle<Label> can hold it, which
// lets tests check references to a derived component.
class FancyLabel : public Label {
 public:
  float _glow = 0.5f;
};

class Mover : public Component {
 public:
  // Tests compare these initial values with what remains when the JSON omits a field, so changing
  // 2.0 here, or Mode::Run below, breaks them.
  float _speed = 2.0f;
  int _steps = 3;
  bool _loop = false;
  std::string _title;
  Vec2 _size{1.0f, 2.0f};
  Vec3 _offset{0.0f};
  Vec4 _weights{0.0f};
  Quat _turn = IdentityQuat();
  Color _tint;
  Curve _curve;
  LayerMask _mask;
  // Run is not the first enumerator, so a default that was kept can be told from a value that was
  // merely zeroed.
  Mode _mode = Mode::Run;
  std::vector<int> _lines;
  std::vector<bool> _flags;
  std::vector<IntRef> _refs;
  IntRef _lives;
  Handle<IntVar> _level;
  Handle<ACommand> _command;
  std::vector<Handle<ACommand>> _commands;
  Handle<SceneObject> _target;
  Handle<Label> _label;
  // Typed by the component base class, so a reference to an object's component fits here whatever
  // its concrete type.
  Handle<Component> _any;
  std::vector<Handle<Label>> _labels;
  TemplateRef _spawn;
  // The three events differ in what Invoke passes on: nothing, an int or a string.
  Event<> _onHit;
  Event<int> _onScore;
  Event<std::string> _onName;

  // What the fields held when the created hook ran: fields are set before any hook.
  int speedAtCreate = -1;
  bool labelAtCreate = false;
  // The cast drops the fraction, so a speed of 11.0 is recorded as 11. The -1 set above remains if
  // this hook never ran.
  void OnCreated() override {
    speedAtCreate = static_cast<int>(_speed);
    labelAtCreate = !_label.IsMissing();
    Calls(World()).push_back("created " + Object().Name());
  }
  void Hit() { Calls(World()).push_back(Object().Name() + ".Hit"); }
};

// Call this once per registry, since adding a type a second time throws. A base must be added
// before the type that names it in Base, so RefBase precedes IntRef, ACommand precedes
// CountCommand and Label precedes FancyLabel.
inline void RegisterTestTypes(TypeRegistry& types) {
  types.Enum<Mode>("Mode", {{"Walk", Mode::Walk}, {"Run", Mode::Run}, {"Fly", Mode::Fly}});
  types.Add<RefBase>("RefBase", "Test").Field("UseReference", &RefBase::UseReference, "use the variable");
  types.Add<IntRef>("IntRef", "Test")
      .Base<RefBase>()
      .Field("Constant", &IntRef::Constant, "own value")
      .Field("Variable", &IntRef::Variable, "shared value");
  types.Add<IntVar>("IntVar", "Test").Field("_value", &IntVar::_value, "initial value").Method("Add", &IntVar::Add);
  types.Add<ACommand>("ACommand", "Test").Method("Execute", &ACommand::Execute);
  // Execute is not listed again here: lookups on CountCommand find it through ACommand, and the
  // virtual call reaches the override.
  types.Add<CountCommand>("CountCommand", "Test")
      .Base<ACommand>()
      .Field("_target", &CountCommand::_target, "a variable")
      .Field("_next", &CountCommand::_next, "the next command");
  // The `children` field refers to the very type being registered in this statement.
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
  // The order of the fields matters to the type report test, which expects `_speed` first.
  // `speedAtCreate` and `labelAtCreate` are left out because the component fills them itself.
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

// A content directory of its own below the system's temporary directory, removed afterwards.
class TempPack {
 public:
  // The process id separates test programs running at the same time, and the atomic counter
  // separates packs within one program, so a fixture and a test can each own one.
  TempPack() {
    static std::atomic<int> next{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("hop_content_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
    // A process id can come round again, so a directory left behind under the same name is emptied
    // before use.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~TempPack() { std::filesystem::remove_all(dir_); }
  // Two copies would share one directory, and the first to be destroyed would delete it under the
  // other.
  TempPack(const TempPack&) = delete;
  TempPack& operator=(const TempPack&) = delete;

  // Writes `text` as the file at `relative` ("templates/racer.json").
  void Write(const std::string& relative, const std::string& text) const {
    const auto path = dir_ / relative;
    // Creates "templates" for "templates/racer.json", because opening an output stream does not
    // create directories.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the bytes as given on every platform. The stream is a temporary, so the
    // file is flushed and closed before Write returns, and an earlier file of that name is
    // replaced.
    std::ofstream(path, std::ios::binary) << text;
  }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace content_test
