// Base of the texts a canvas draws: the text, its font and size, colour, alignment, wrapping
// and overflow, laid out in the object's RectTransform's rectangle (a text without one has an
// empty rectangle: no wrapping, aligned on its origin). With no font set, the content pack's
// "fonts/DejaVuSans.ttf" is used; with neither, the text is laid out as empty. The layout is
// remade only when the text, a setting, the font or the rectangle changes.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Font;
class TypeRegistry;

// One glyph of a laid-out text: its rectangle in the object's local space and where it sits in
// its font's atlas (v down).
struct GlyphQuad {
  Rect rect;
  Vec2 uvMin{0.0f};
  Vec2 uvMax{0.0f};
};

class TextGraphic : public Graphic {
 public:
  // The font of texts that name none.
  static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

  static void Register(TypeRegistry& types);

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // The font set, else the default one of the world's content; nullptr when there is none.
  Font* GetFont() const;
  void SetFont(Font* font);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  TextVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
  void SetVerticalAlignment(TextVerticalAlignment alignment);
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  TextOverflow Overflow() const { return overflow_; }
  void SetOverflow(TextOverflow overflow);

  // The text laid out in the current rectangle, in the object's local space.
  const TextLayout& Layout() const;

  // The glyphs to draw, in the object's local space, baked into the font's atlas first (nothing
  // without a font). The span lives until the next call.
  std::span<const GlyphQuad> GlyphQuads();

  // Glyph quads from the font's atlas, and the caret when an input field edits this text.
  void Populate(UIDrawList& list, const Rect& rect, const ScreenMapping& mapping) override;

  // A text outside any canvas is drawn in the scene, over its object: it joins the world's
  // render list while enabled.
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  explicit TextGraphic(float fontSize);

 private:
  void Changed() { stale_ = true; }

  std::string text_;
  Handle<Font> font_;
  float fontSize_;
  TextAlignment alignment_ = TextAlignment::Left;
  TextVerticalAlignment verticalAlignment_ = TextVerticalAlignment::Top;
  bool wrap_ = true;
  TextOverflow overflow_ = TextOverflow::Overflow;

  mutable Handle<Font> defaultFont_;  // looked up once
  mutable bool defaultLooked_ = false;
  mutable TextLayout layout_;
  mutable bool stale_ = true;
  mutable Rect laidOutIn_;
  mutable const Font* laidOutWith_ = nullptr;
  std::vector<GlyphQuad> quads_;  // reused by GlyphQuads()
  bool inScene_ = false;          // in the render list
};

}  // namespace engine
