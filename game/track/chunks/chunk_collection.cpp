/*
 * Registers the designer's chunk set and hands out its fixed chunks and its difficulty rate. The
 * check registered with the type names the field that lacks a chunk, and the accessors test again
 * and throw, so a caller that gets a reference has a chunk that is set. The rate computed here is
 * the factor by which a chunk's own difficulty changes its weight in the choice of the next chunk.
 */
#include "game/track/chunks/chunk_collection.h"

#include <algorithm>
#include <string>

#include "engine/content/type_builder.h"

namespace GameLogic::Data::Chunks {

void ChunkCollection::Register(engine::TypeRegistry& types) {
  // The upper bound may go to 501, one past the lower bound's limit, because it is exclusive: 501
  // lets a length of 500 be drawn.
  types.Add<ChunkCollection>("ChunkCollection", "GameLogic.Data.Chunks")
      .Field("_starterChunk", &ChunkCollection::_starterChunk, "first chunk of every track, laid at the spawner's start point")
      .Field("_endChunk", &ChunkCollection::_endChunk, "the chunk that holds the finish")
      .Field("_minLines", &ChunkCollection::_minLines, "lower bound (inclusive) of the random track length in lines", -500, 500)
      .Field("_maxLines", &ChunkCollection::_maxLines, "upper bound (exclusive) of the random track length in lines", -500, 501)
      .Field("_afterLevelBorderOffset", &ChunkCollection::_afterLevelBorderOffset,
             "number of chunks laid after the end chunk", 0, 20)
      .Field("_difficultyCurve", &ChunkCollection::_difficultyCurve,
             "maps the normalised level (0 to 1) to the difficulty rate of the chunk choice")
      .Field("_maxPlayerLevel", &ChunkCollection::_maxPlayerLevel, "level at which the curve reaches its end (at least 1)")
      .Check([](const ChunkCollection& c) -> std::pair<std::string, std::string> {
        // One problem is reported at a time, the starter chunk first; an empty pair means none was
        // found.
        if (c._starterChunk.IsMissing()) return {"_starterChunk", "a track needs its starter chunk"};
        if (c._endChunk.IsMissing()) return {"_endChunk", "a track needs its end chunk"};
        return {};
      });
}

ChunkData& ChunkCollection::StarterChunk() const {
  if (_starterChunk.IsMissing()) throw engine::MissingReferenceError("chunk collection " + Path() + " has no starter chunk");
  return _starterChunk.Get();
}

ChunkData& ChunkCollection::EndChunk() const {
  if (_endChunk.IsMissing()) throw engine::MissingReferenceError("chunk collection " + Path() + " has no end chunk");
  return _endChunk.Get();
}

float ChunkCollection::GetDifficultyRate(int playerLevel) const {
  // 0 / 0 would reach the curve as NaN.
  if (_maxPlayerLevel < 1) return _difficultyCurve.Evaluate(1.0f);
  // The minimum is taken on integers, the division in floats.
  const int level = std::min(_maxPlayerLevel, playerLevel);
  // With a maximum of 20, level 5 reads the curve at 0.25 and level 30 is cut to 20 and reads it
  // at 1. Only the upper end is limited.
  return _difficultyCurve.Evaluate(static_cast<float>(level) / static_cast<float>(_maxPlayerLevel));
}

}  // namespace GameLogic::Data::Chunks
