// The game's chunk set: the fixed starter and end chunks, the range of the random track length
// and the curve that turns the player's level into the difficulty rate of the chunk choice.
// Created in the editor under "Game/Data/Chunks/ChunkCollection".
#pragma once

#include "engine/content/asset.h"
#include "engine/content/curve.h"
#include "engine/core/handle.h"
#include "game/track/chunks/chunk_data.h"

namespace engine {
class TypeRegistry;
}

namespace GameLogic::Data::Chunks {

class ChunkCollection : public engine::Asset {
 public:
  static void Register(engine::TypeRegistry& types);

  // Throw engine::MissingReferenceError, naming this collection, when the chunk is not set.
  ChunkData& StarterChunk() const;
  void SetStarterChunk(engine::Handle<ChunkData> chunk) { _starterChunk = chunk; }
  ChunkData& EndChunk() const;
  void SetEndChunk(engine::Handle<ChunkData> chunk) { _endChunk = chunk; }
  // Inclusive lower bound of the random track length in lines.
  int MinLines() const { return _minLines; }
  void SetMinLines(int lines) { _minLines = lines; }
  // Exclusive upper bound of the random track length in lines.
  int MaxLines() const { return _maxLines; }
  void SetMaxLines(int lines) { _maxLines = lines; }
  // Chunks laid after the end chunk, past the level's border.
  int AfterLevelBorderOffset() const { return _afterLevelBorderOffset; }
  void SetAfterLevelBorderOffset(int chunks) { _afterLevelBorderOffset = chunks; }

  // The curve at min(level, _maxPlayerLevel) / _maxPlayerLevel: levels at or beyond the
  // maximum all give the curve's value at 1. A maximum below 1 puts every level there.
  float GetDifficultyRate(int playerLevel) const;

 private:
  engine::Handle<ChunkData> _starterChunk;
  engine::Handle<ChunkData> _endChunk;
  int _minLines = 0;
  int _maxLines = 0;
  int _afterLevelBorderOffset = 0;
  engine::Curve _difficultyCurve;
  int _maxPlayerLevel = 1;
};

}  // namespace GameLogic::Data::Chunks
