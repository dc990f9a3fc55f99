// A text label of the UI toolkit (the older kind of text): the text and its colour.
#pragma once

#include <string>

#include "engine/render/colored.h"

namespace engine {

class TypeRegistry;

class TextLabel : public Colored {
 public:
  static void Register(TypeRegistry& types);

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace engine
