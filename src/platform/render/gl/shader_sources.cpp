#include "platform/render/gl/shader_sources.h"

namespace sp::gl::shaders {

// Instanced meshes: per vertex position/normal/uv, per instance model matrix, colour and flags.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iFlags;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPos;
flat out float vUnlit;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
  vUv = aUv;
  vColor = iColor;
  vUnlit = iFlags.x;
  vLightPos = uLightViewProj * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
  gl_Position = uViewProj * world;
}
)";

// Lambert light with a hemisphere-tinted ambient; shadows from a depth-compare map, either one
// tap (hard) or an N×N grid of bilinear taps (soft).
const char* const kSceneFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPos;
flat in float vUnlit;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadowMode;
uniform int uShadowTaps;
uniform float uShadowStrength;
uniform float uShadowTexel;
layout(location = 0) out vec4 fragColor;

float shadowLight() {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  if (uShadowMode == 1) return texture(uShadowMap, p);
  float sum = 0.0;
  float half_ = float(uShadowTaps - 1) * 0.5;
  for (int y = 0; y < uShadowTaps; ++y)
    for (int x = 0; x < uShadowTaps; ++x)
      sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - half_) * uShadowTexel, p.z));
  return sum / float(uShadowTaps * uShadowTaps);
}

void main() {
  vec4 base = vColor * texture(uTexture, vUv);
  if (vUnlit > 0.5) {
    fragColor = base;
    return;
  }
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  float lit = 1.0;
  if (uShadowMode != 0 && diffuse > 0.0) lit = mix(1.0, shadowLight(), uShadowStrength);
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  fragColor = vec4(base.rgb * (ambient + uLightColor * diffuse * lit), base.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = R"(
void main() {}
)";

// Camera-facing quads; the corner comes per vertex, the particle per instance.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
  vCorner = aCorner * 2.0;
  vColor = iColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  float a = vColor.a * (1.0 - smoothstep(0.5, 1.0, length(vCorner)));
  if (a <= 0.003) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// One triangle covering the screen, from the vertex id alone.
const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Downsample with four bilinear taps and keep what is brighter than the threshold.
const char* const kBrightFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uSourceTexel;
uniform float uThreshold;
layout(location = 0) out vec4 fragColor;
void main() {
  vec2 o = uSourceTexel;
  vec3 c = 0.25 * (texture(uSource, vUv + vec2(-o.x, -o.y)).rgb + texture(uSource, vUv + vec2(o.x, -o.y)).rgb +
                   texture(uSource, vUv + vec2(-o.x, o.y)).rgb + texture(uSource, vUv + vec2(o.x, o.y)).rgb);
  float b = max(c.r, max(c.g, c.b));
  float k = max(b - uThreshold, 0.0) / max(1.0 - uThreshold, 0.0001);
  fragColor = vec4(c * k, 1.0);
}
)";

// Separable Gaussian, 9 taps folded into 5 bilinear fetches.
const char* const kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb * 0.2270270270;
  c += texture(uSource, vUv + uStep * 1.3846153846).rgb * 0.3162162162;
  c += texture(uSource, vUv - uStep * 1.3846153846).rgb * 0.3162162162;
  c += texture(uSource, vUv + uStep * 3.2307692308).rgb * 0.0702702703;
  c += texture(uSource, vUv - uStep * 3.2307692308).rgb * 0.0702702703;
  fragColor = vec4(c, 1.0);
}
)";

// The last pass: lens distortion with colour fringes and vignette, bloom added, FXAA if asked.
const char* const kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec2 uTexel;
uniform float uBloomIntensity;
uniform float uDistortion;
uniform float uChromatic;
uniform float uVignette;
uniform int uFxaa;
layout(location = 0) out vec4 fragColor;

const vec3 kLuma = vec3(0.299, 0.587, 0.114);

vec3 fxaa(vec2 uv, vec3 m) {
  vec3 nw = texture(uScene, uv + vec2(-1.0, -1.0) * uTexel).rgb;
  vec3 ne = texture(uScene, uv + vec2(1.0, -1.0) * uTexel).rgb;
  vec3 sw = texture(uScene, uv + vec2(-1.0, 1.0) * uTexel).rgb;
  vec3 se = texture(uScene, uv + vec2(1.0, 1.0) * uTexel).rgb;
  float lm = dot(m, kLuma), lnw = dot(nw, kLuma), lne = dot(ne, kLuma), lsw = dot(sw, kLuma), lse = dot(se, kLuma);
  float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
  float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
  if (hi - lo < max(0.0312, hi * 0.125)) return m;
  vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
  float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
  float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * rcpMin, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (texture(uScene, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
  float lb = dot(b, kLuma);
  return (lb < lo || lb > hi) ? a : b;
}

void main() {
  vec2 d = vUv - 0.5;
  float r2 = dot(d, d);
  vec2 uv = 0.5 + d * (1.0 + uDistortion * r2) / (1.0 + uDistortion * 0.5);
  vec3 base = texture(uScene, uv).rgb;
  vec3 c = uFxaa != 0 ? fxaa(uv, base) : base;
  if (uChromatic > 0.0) {
    vec2 shift = (uv - 0.5) * uChromatic * r2 * 4.0;
    c.r += texture(uScene, uv + shift).r - base.r;
    c.b += texture(uScene, uv - shift).b - base.b;
  }
  c += texture(uBloom, uv).rgb * uBloomIntensity;
  c *= 1.0 - uVignette * smoothstep(0.15, 0.5, r2);
  fragColor = vec4(c, 1.0);
}
)";

// 2D: pixels to clip space; shapes are signed distances in the shape's own frame.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aExtra;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vExtra;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vExtra = aExtra;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vExtra;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;

float roundBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + r;
  return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}

void main() {
  vec4 c = vColor;
  float kind = vShape.w;
  if (mod(kind, 2.0) > 0.5) c *= texture(uTexture, vUv);
  if (kind > 1.5) {
    float d = roundBox(vLocal, vShape.xy, vShape.z);
    float aa = max(fwidth(d), 0.0001);
    float a = clamp(0.5 - d / aa, 0.0, 1.0);
    if (vExtra.w > 0.0) a *= clamp(0.5 + (d + vExtra.w) / aa, 0.0, 1.0);
    c.a *= a;
  }
  if (vExtra.x < 1.0) {
    float angle = mod((atan(vLocal.y, vLocal.x) - vExtra.y) * vExtra.z, 6.28318531);
    if (angle > vExtra.x * 6.28318531) discard;
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

const ProgramSource kAllPrograms[7] = {
    {"scene", kSceneVertex, kSceneFragment},
    {"shadow", kShadowVertex, kShadowFragment},
    {"particles", kParticleVertex, kParticleFragment},
    {"bloom bright", kFullscreenVertex, kBrightFragment},
    {"bloom blur", kFullscreenVertex, kBlurFragment},
    {"composite", kFullscreenVertex, kCompositeFragment},
    {"overlay", kOverlayVertex, kOverlayFragment},
};

}  // namespace sp::gl::shaders
