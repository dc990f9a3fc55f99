// The audio types as designers name them in content: sound clips (sound files), mixers with
// their description records, and the audio source component.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace engine
