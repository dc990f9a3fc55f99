// A data asset holding one shared value. `_value` is the designer's value and is never
// written by game code; every read and write goes to the live value, which each fresh load
// resets from `_value`. For values held by shared pointer, the load shares the object.
#pragma once

#include <string>
#include <utility>

#include "engine/content/asset.h"
#include "game/core/variables/value_text.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::Variables {

template <class T>
class AVariable : public engine::Asset {
 public:
  T _value{};

  const T& Value() const { return _runtimeValue; }
  void SetValue(T value) { _runtimeValue = std::move(value); }
  operator const T&() const { return _runtimeValue; }

  virtual std::string ToString() const { return ValueText(_runtimeValue); }
  // Nothing to do before storing: the live value never goes back into the stored one.
  virtual void OnBeforeSerialize() {}
  virtual void OnAfterDeserialize() { _runtimeValue = _value; }

  void OnAfterLoad() override { OnAfterDeserialize(); }

 protected:
  AVariable() = default;

 private:
  T _runtimeValue{};
};

}  // namespace GameCore::Variables
