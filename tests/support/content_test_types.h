// Test-only components, data assets and records covering every kind of designer field, and
// a temporary content pack written from inline JSON.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/curve.h"
#include "engine/content/event.h"
#include "engine/content/layer_mask.h"
#include "engine/content/template_ref.h"
#include "engine/content/type_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"

namespace content_test {

using namespace engine;

// What the doubles below did, in order; one per world.
struct CallLog {
  std::vector<std::string> calls;
};
std::vector<std::string>& Calls(World& world);

enum class Mode { Walk, Run, Fly };

class IntVar : public Asset {
 public:
  int _value = 0;
  int runtime = 0;
  void OnAfterLoad() override {
    runtime = _value;
    Calls(World()).push_back("loaded " + Path());
  }
  void Add(int amount) { runtime += amount; }
};

class ACommand : public Asset {
 public:
  virtual void Execute() = 0;
};

class CountCommand : public ACommand {
 public:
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
  std::vector<TreeRecord> children;
};
class TreeAsset : public Asset {
 public:
  TreeRecord _tree;
};

struct RefBase {
  bool UseReference = false;
};
struct IntRef : RefBase {
  int Constant = 0;
  Handle<IntVar> Variable;
  int Value() const { return UseReference ? Variable->runtime : Constant; }
};

class Label : public Component {
 public:
  std::string _text = "label";
  void SetText(std::string text) {
    _text = text;
    Calls(World()).push_back(Object().Name() + ".SetText(" + text + ")");
  }
  void Show() { Calls(World()).push_back(Object().Name() + ".Show"); }
  void SetScore(int score) { Calls(World()).push_back(Object().Name() + ".SetScore(" + std::to_string(score) + ")"); }
  void OnCreated() override { Calls(World()).push_back("created " + Object().Name()); }
};

class FancyLabel : public Label {
 public:
  float _glow = 0.5f;
};

class Mover : public Component {
 public:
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
  Handle<Component> _any;
  std::vector<Handle<Label>> _labels;
  TemplateRef _spawn;
  Event<> _onHit;
  Event<int> _onScore;
  Event<std::string> _onName;

  // What the fields held when the created hook ran: fields are set before any hook.
  int speedAtCreate = -1;
  bool labelAtCreate = false;
  void OnCreated() override {
    speedAtCreate = static_cast<int>(_speed);
    labelAtCreate = !_label.IsMissing();
    Calls(World()).push_back("created " + Object().Name());
  }
  void Hit() { Calls(World()).push_back(Object().Name() + ".Hit"); }
};

void RegisterTestTypes(TypeRegistry& types);

// A content directory of its own below the system's temporary directory, removed afterwards.
class TempPack {
 public:
  TempPack();
  ~TempPack();
  TempPack(const TempPack&) = delete;
  TempPack& operator=(const TempPack&) = delete;

  // Writes `text` as the file at `relative` ("templates/racer.json").
  void Write(const std::string& relative, const std::string& text) const;
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace content_test
