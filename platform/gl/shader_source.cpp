#include "platform/gl/shader_source.h"

namespace platform {

std::string ShaderHeader(GlTarget target) {
  return target == GlTarget::Desktop33 ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
}

// Meshes: baked vertex colours times the object's tint, one directional light over a soft
// ambient, fog toward the horizon. The outline pass draws the same mesh pushed out along its
// normals, back faces only, in one solid colour.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform float uInflate;
out vec3 vNormal;
out vec3 vColor;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition + aNormal * uInflate, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragmentShader = R"(
in vec3 vNormal;
in vec3 vColor;
in vec3 vWorld;
uniform vec4 uTint;
uniform float uSolid;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec3 base = mix(vColor * uTint.rgb, uTint.rgb, uSolid);
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  vec3 lit = base * mix(0.6 + 0.5 * diffuse, 1.0, uSolid);
  float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog), uTint.a);
}
)";

// Screen-space quads for the UI and sprites: a colour, optionally times a texture's texel
// (alpha-only textures, such as a font atlas, tint with their red channel as coverage).
const char* const kFlatVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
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
