/*
 * Keeps per-world lists of pointers to what is drawn, adding at the end and removing through
 * Erase. Adding does not check for duplicates.
 */
#include "engine/render/render_list.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

namespace {

// Fills the gap with the last entry, so nothing is shifted: removing A from A, B, C leaves C, B.
// An absent item changes nothing.
template <class T>
void Erase(std::vector<T*>& list, T& item) {
  auto found = std::find(list.begin(), list.end(), &item);
  if (found == list.end()) return;
  *found = list.back();
  list.pop_back();
}

}  // namespace

RenderList& RenderList::Of(World& world) { return world.PerWorld<RenderList>(); }

void RenderList::Add(Camera& camera) { cameras_.push_back(&camera); }
void RenderList::Remove(Camera& camera) { Erase(cameras_, camera); }
void RenderList::Add(Renderer& renderer) { renderers_.push_back(&renderer); }
void RenderList::Remove(Renderer& renderer) { Erase(renderers_, renderer); }
void RenderList::Add(TextGraphic& text) { texts_.push_back(&text); }
void RenderList::Remove(TextGraphic& text) { Erase(texts_, text); }

}  // namespace engine
