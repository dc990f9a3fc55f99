// The game's weighted choice, shared by the chunk graph and the obstacle variants: sum the
// weights, draw r from [0, sum] (both ends included), subtract the weights in list order and
// take the first entry at which r reaches 0 or less; when rounding leaves r above 0 after the
// last entry, that last entry. Ties therefore fall to the earlier entry: a draw exactly on a
// cumulative boundary takes the entry ending there, and a draw of 0 the first entry, weight 0
// or not. Weights are relative: they need not sum to 1.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/random/random.h"

namespace GameLogic {

// The index chosen by the draw `r`; `entries` must not be empty.
template <class Entry, class Weight>
size_t WeightedIndexAt(const std::vector<Entry>& entries, Weight weight, float r) {
  for (size_t i = 0; i < entries.size(); ++i) {
    r -= weight(entries[i]);
    if (r <= 0.0f) return i;
  }
  return entries.size() - 1;
}

// One weighted choice with a fresh draw from `random`; `entries` must not be empty.
template <class Entry, class Weight>
size_t WeightedIndex(const std::vector<Entry>& entries, Weight weight, engine::Random& random) {
  float sum = 0.0f;
  for (const Entry& entry : entries) sum += weight(entry);
  return WeightedIndexAt(entries, weight, random.Range(0.0f, sum));
}

}  // namespace GameLogic
