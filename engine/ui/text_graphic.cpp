/*
 * Turns a string and its settings into textured quads, with a blinking caret on top while an input
 * field edits it. The setters just mark the layout stale; Layout() remakes it on demand,
 * GlyphQuads() bakes its glyphs and builds the quads, and Populate() hands them to the draw list.
 * A text enabled outside a canvas enters the world's render list instead, and leaves it when
 * disabled.
 */
#include "engine/ui/text_graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/content/content_library.h"
#include "engine/content/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/render_list.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/font.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine {

void TextGraphic::Register(TypeRegistry& types) {
  types.Enum<TextAlignment>("TextAlignment",
                            {{"left", TextAlignment::Left}, {"center", TextAlignment::Center}, {"right", TextAlignment::Right}});
  types.Enum<TextVerticalAlignment>("TextVerticalAlignment", {{"top", TextVerticalAlignment::Top},
                                                              {"middle", TextVerticalAlignment::Middle},
                                                              {"bottom", TextVerticalAlignment::Bottom}});
  types.Enum<TextOverflow>("TextOverflow", {{"overflow", TextOverflow::Overflow},
                                            {"truncate", TextOverflow::Truncate},
                                            {"ellipsis", TextOverflow::Ellipsis}});
  types.Add<TextGraphic>("TextGraphic", "Engine.UI")
      .Base<Graphic>()
      .Abstract()
      .Field("text", &TextGraphic::text_, "the text shown (UTF-8; \"\\n\" breaks the line)")
      .Field("font", &TextGraphic::font_, "a TrueType file such as \"@fonts/DejaVuSans-Bold.ttf\"; none: DejaVu Sans")
      .Field("fontSize", &TextGraphic::fontSize_, "canvas units per em", 0.0f, 10000.0f)
      .Field("alignment", &TextGraphic::alignment_, "horizontal alignment: left, center or right")
      .Field("verticalAlignment", &TextGraphic::verticalAlignment_, "vertical alignment: top, middle or bottom")
      .Field("wrap", &TextGraphic::wrap_, "breaks lines at spaces to fit the rectangle's width")
      .Field("overflow", &TextGraphic::overflow_,
             "text beyond the rectangle: overflow (drawn anyway), truncate (cut at the last whole line) or ellipsis")
      .Method("SetText", &TextGraphic::SetText);
}

TextGraphic::TextGraphic(float fontSize) : fontSize_(fontSize) {}

void TextGraphic::SetText(std::string text) {
  // Setting the same text again each frame costs a comparison and no new layout.
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

Font* TextGraphic::GetFont() const {
  if (Font* font = font_.Lock()) return font;
  // The flag is set even when nothing was found, so a missing default font is not searched for
  // again on every layout.
  if (!defaultLooked_) {
    ContentLibrary* content = World().Content();
    defaultFont_ = content ? content->FindAsset<Font>(kDefaultFont) : nullptr;
    defaultLooked_ = true;
  }
  return defaultFont_.Lock();
}

void TextGraphic::SetFont(Font* font) {
  // A null font brings the default one back through GetFont().
  font_ = font;
  Changed();
}

void TextGraphic::SetFontSize(float size) {
  fontSize_ = size;
  Changed();
}

void TextGraphic::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  Changed();
}

void TextGraphic::SetVerticalAlignment(TextVerticalAlignment alignment) {
  verticalAlignment_ = alignment;
  Changed();
}

void TextGraphic::SetWrap(bool wrap) {
  wrap_ = wrap;
  Changed();
}

void TextGraphic::SetOverflow(TextOverflow overflow) {
  overflow_ = overflow;
  Changed();
}

const TextLayout& TextGraphic::Layout() const {
  const RectTransform* rt = GetRectTransform();
  const Rect rect = rt ? rt->GetRect() : Rect{};
  const Font* font = GetFont();
  // The rectangle and the font are compared here because they can change without a setter of this
  // class being called, as when a parent is resized.
  if (!stale_ && rect == laidOutIn_ && font == laidOutWith_) return layout_;
  stale_ = false;
  laidOutIn_ = rect;
  laidOutWith_ = font;
  if (font) layout_.Layout(*font, text_, {fontSize_, alignment_, verticalAlignment_, wrap_, overflow_}, rect);
  else layout_.Clear();
  return layout_;
}

std::span<const GlyphQuad> TextGraphic::GlyphQuads() {
  quads_.clear();
  const TextLayout& layout = Layout();
  Font* font = GetFont();
  if (!font) return {};
  // Bake first: a glyph new to the atlas may grow it, which moves every texture coordinate.
  for (const PlacedGlyph& g : layout.Glyphs())
    if (g.ink.width > 0.0f) font->Baked(g.glyph);
  // Canvas units per atlas pixel: were the atlas baked at 48 pixels per em, a font size of 24
  // would give 0.5, and a glyph 20 pixels wide would be drawn 10 units wide.
  const float perPixel = fontSize_ / Font::kAtlasPixelsPerEm;
  // Read after the baking loop, as the atlas may have grown there and the texture coordinates are
  // divided by its final size.
  const Vec2 atlas(static_cast<float>(font->AtlasWidth()), static_cast<float>(font->AtlasHeight()));
  for (const PlacedGlyph& g : layout.Glyphs()) {
    if (g.ink.width <= 0.0f) continue;
    const AtlasGlyph& baked = font->Baked(g.glyph);
    if (baked.IsEmpty()) continue;
    const float w = baked.width * perPixel, h = baked.height * perPixel;
    // The glyph's offsets are in ems from the pen and top is its upper edge, so the height is
    // taken off to get the lower-left corner that Rect wants.
    const Rect quad{g.pen.x + baked.left * fontSize_, g.pen.y + baked.top * fontSize_ - h, w, h};
    const Vec2 uvMin = Vec2(static_cast<float>(baked.x), static_cast<float>(baked.y)) / atlas;
    const Vec2 uvMax = Vec2(static_cast<float>(baked.x + baked.width), static_cast<float>(baked.y + baked.height)) / atlas;
    quads_.push_back({quad, uvMin, uvMax});
  }
  return quads_;
}

// The rectangle passed in is not used: the glyphs were already placed in the RectTransform's own
// rectangle by Layout().
void TextGraphic::Populate(UIDrawList& list, const Rect&, const ScreenMapping& mapping) {
  Font* font = GetFont();
  for (const GlyphQuad& g : GlyphQuads()) list.AddQuad(mapping.QuadOf(g.rect), g.uvMin, g.uvMax, Colored::Color(), nullptr, font);
  // Without a font the loop above had no quads to add, and the caret below needs the font's ascent
  // and descent.
  if (!font) return;
  const TextLayout& layout = Layout();
  const InputField* field = UISystem::Of(World()).FocusedField();
  if (!field || field->TextComponent() != this) return;
  // The caret blinks: half a second shown, half hidden, from its last move.
  const double since = World().Time().RealTime() - field->CaretMovedAt();
  // At 0.3 s or 1.2 s after the last move the caret shows, at 0.7 s it is hidden; each move
  // restarts the cycle, so it stays visible while the user types.
  if (std::fmod(since, 1.0) >= 0.5) return;
  // The layout finds places by byte offset, so the field's caret position is converted first.
  const Vec2 at = layout.CaretPosition(utf8::OffsetOf(text_, static_cast<size_t>(field->CaretPosition())));
  // 8% of an em, but at least one unit: 2.88 at size 36, and 1 instead of 0.8 at size 10.
  const float width = std::max(1.0f, fontSize_ * 0.08f);
  // Centred on the pen and reaching from the descent line to the ascent line; Descent() is added
  // to the baseline, so it is negative for a font that goes below it.
  const Rect caret{at.x - width * 0.5f, at.y + font->Descent() * fontSize_, width,
                   (font->Ascent() - font->Descent()) * fontSize_};
  list.AddQuad(mapping.QuadOf(caret), Vec2(0.0f), Vec2(1.0f), Colored::Color(), nullptr, nullptr);
}

void TextGraphic::OnEnabled() {
  if (GetCanvas()) return;
  RenderList::Of(World()).Add(*this);
  inScene_ = true;
}

void TextGraphic::OnDisabled() {
  // Goes by what OnEnabled did and not by the canvas of now, so a text moved into or out of a
  // canvas while enabled is still removed exactly when it was added.
  if (!inScene_) return;
  RenderList::Of(World()).Remove(*this);
  inScene_ = false;
}

}  // namespace engine
