// A text of the text package: a line of text in the scene or on a canvas, with its font size,
// colour and horizontal alignment.
#pragma once

#include <string>

#include "engine/render/colored.h"

namespace engine {

class TypeRegistry;

enum class TextAlignment { Left, Center, Right };

class TextElement : public Colored {
 public:
  static void Register(TypeRegistry& types);

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

 private:
  std::string text_;
  float fontSize_ = 36.0f;
  TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace engine
