/*
 * Exposes the chunk's end point as a designer field, so each template decides for itself where its
 * successor joins.
 */
#include "game/track/chunks/chunk_prefab.h"

#include "engine/content/type_builder.h"

namespace GameLogic::Data::Chunks {

void ChunkPrefab::Register(engine::TypeRegistry& types) {
  types.Add<ChunkPrefab>("ChunkPrefab", "GameLogic.Data.Chunks")
      .Field("_endPoint", &ChunkPrefab::_endPoint, "object inside the chunk where the next chunk's root is placed");
}

}  // namespace GameLogic::Data::Chunks
