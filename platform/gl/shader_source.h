// The renderer's shaders: one body for both targets, with the header each one needs put first.
#pragma once

#include <string>

namespace platform {

enum class GlTarget { Desktop33, Es30 };

std::string ShaderHeader(GlTarget target);
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kFlatVertexShader;
extern const char* const kFlatFragmentShader;

}  // namespace platform
