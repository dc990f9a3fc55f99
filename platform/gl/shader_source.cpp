#include "platform/gl/shader_source.h"

namespace platform {

std::string ShaderHeader(GlTarget target) {
  return target == GlTarget::Desktop33 ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
}

// Meshes, many of one model in one draw: baked vertex colours times each object's tint, one
// directional light over a soft ambient, fog toward the horizon. The light and the fog are
// worked out per vertex: the models are flat-faced (each face has its own vertices) and small,
// so that looks the same as per pixel, and two values passed on instead of four vectors make
// each triangle's set-up cheaper (a software driver does that on the game's thread). The
// outline pass draws the same instances pushed out along their normals by their outline width,
// back faces only, in one solid colour.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in float aOutline;
uniform mat4 uViewProjection;
uniform float uOutlinePass;
uniform vec4 uOutlineColor;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
out vec4 vColor;
out float vFog;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition + aNormal * (aOutline * uOutlinePass), 1.0);
  float diffuse = max(dot(normalize(mat3(model) * aNormal), -uLightDirection), 0.0);
  vec3 lit = aColor * aTint.rgb * (0.6 + 0.5 * diffuse);
  vColor = mix(vec4(lit, aTint.a), uOutlineColor, uOutlinePass);
  vFog = clamp((distance(world.xyz, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragmentShader = R"(
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a);
}
)";

// Screen-space quads for the UI and sprites (a sprite at its depth in the scene): a colour, optionally times a texture's texel
// (alpha-only textures, such as a font atlas, tint with their red channel as coverage).
const char* const kFlatVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDepth;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
  gl_Position.z = aDepth;
}
)";

const char* const kFlatFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uTextureMode;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  vec4 sampled = uTextureMode > 1.5 ? vec4(1.0, 1.0, 1.0, texel.r) : texel;
  fragColor = vColor * mix(vec4(1.0), sampled, step(0.5, uTextureMode));
}
)";

}  // namespace platform
