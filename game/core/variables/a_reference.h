// A designer field that holds either a constant of its own or a shared variable asset.
// `AReference<>` is the untyped base with the mode flag; `AReference<Ref, Var>` chooses on
// every read and write, caching nothing. Reading a variable-mode reference whose variable is
// not set throws engine::MissingReferenceError at that call.
#pragma once

#include <utility>

#include "engine/core/handle.h"

namespace engine {
class TypeRegistry;
}

namespace GameCore::Variables {

template <class Ref = void, class Var = void>
class AReference;

template <>
class AReference<void, void> {
 public:
  static void Register(engine::TypeRegistry& types);

  bool UseReference = false;

 protected:
  AReference() = default;
};

template <class Ref, class Var>
class AReference : public AReference<> {
 public:
  Var Constant{};
  engine::Handle<Ref> Variable;

  const Var& Value() const { return UseReference ? Variable.Get().Value() : Constant; }
  void SetValue(Var value) {
    if (UseReference) {
      Variable.Get().SetValue(std::move(value));
    } else {
      Constant = std::move(value);
    }
  }
  operator const Var&() const { return Value(); }

 protected:
  AReference() = default;
};

}  // namespace GameCore::Variables
