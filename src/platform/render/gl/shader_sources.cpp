/*
 * Holds the GLSL text of the renderer's programs, without the version line, which has to be put in
 * front before compiling. The scene and sky shaders share kSkyCommon, so distant things fade into
 * the same horizon colour the sky draws, and both leave luma in alpha for the composite shader's
 * anti-aliasing to read. The shadow program makes the depth that the scene's shadowLight()
 * compares against, and the bright and blur shaders make the bloom that the composite adds. Within
 * a program, each fragment input must match a vertex output in name, type and flatness, so the two
 * lists change together.
 */
#include "platform/render/gl/shader_sources.h"

#include <string>

namespace sp::gl::shaders {

// Instanced meshes: per vertex position/normal/uv, per instance model matrix, colour and flags
// (unlit, glow, uv mode, metres per texture repeat). The metric uv modes measure the unit mesh's
// faces in metres from the model's scale, so one texture tiles any size of box evenly.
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
layout(location = 9) in vec4 iSurface;  // sway, reflection, gloss, metal
uniform mat4 uViewProj;
uniform float uTime;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
uniform vec3 uEye;
// Per-instance values are flat and the light's projection is orthographic (w is 1): llvmpipe
// interpolates every component of every varying at every pixel.
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
out vec3 vLightPos;
out vec3 vRay;
flat out float vUnlit;
flat out float vGlow;
flat out vec4 vSurface;
flat out float vWater;
flat out float vLodBias;
flat out float vGrime;
out float vFoot;
out vec3 vFill;
#ifndef SKY
#define SKY 1
#endif
#if SKY
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
#endif

vec2 faceUv(float mode, vec3 p, vec3 n, vec3 size, float repeat) {
  vec3 m = p * size;
  vec3 an = abs(n);
  bool longX = size.x >= size.z;
  float along = longX ? m.x : m.z;
  float across = longX ? m.z : m.x;
  if (mode < 1.5) {  // road
    if (an.y > 0.5) return vec2((longX ? p.z : p.x) + 0.5, along / repeat);
    return vec2(0.25, along / repeat);
  }
  if (mode < 2.5) {  // metric
    if (an.y > 0.5) return vec2(along, across) / repeat;
    bool endFace = longX ? an.x > 0.5 : an.z > 0.5;
    return vec2(endFace ? across : along, m.y) / repeat;
  }
  // facade: window cells counted from a corner and from the roof down
  if (an.y > 0.5) return vec2(0.02, 0.02);
  float u = an.x > 0.5 ? m.z + size.z * 0.5 : m.x + size.x * 0.5;
  return vec2(u, size.y * 0.5 - m.y) / repeat;
}

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Foliage bends in the wind, more the higher up the unit mesh; neighbours out of step.
  float bend = iSurface.x * max(aPosition.y + 0.5, 0.0);
  world.xz += bend * vec2(sin(uTime * 1.9 + world.x * 0.21 + world.z * 0.17), sin(uTime * 1.3 + world.z * 0.23 + world.x * 0.11));
  // The inverse transpose of a rotation times a scale, without inverting: R S^-1 n = M (n / s²).
  mat3 m = mat3(model);
  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = normalize(m * (aNormal / max(s2, vec3(1e-12))));
  vFill = vec3(1.0);
#if SKY
  // The sky's own colours in the ambient: tops take the zenith's hue, sides the horizon's, a
  // third of the way (clamped, so the dusk's indigo cannot turn the road blue). Per vertex: the
  // faces are flat or gently curved, and llvmpipe pays for every operation per pixel.
  vec3 fill = mix(uSkyHorizon, uSkyZenith, max(vNormal.y, 0.0));
  vFill = mix(vec3(1.0), clamp(fill / max(dot(fill, vec3(0.299, 0.587, 0.114)), 0.05), 0.6, 1.5), 0.3);
#endif
  if (iFlags.z > 0.5 && iFlags.z < 3.5) {
    vec3 size = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
    vUv = faceUv(iFlags.z, aPosition, aNormal, size, max(iFlags.w, 0.001));
  } else {
    vUv = aUv;
  }
  // Metres above the foot of a unit box's side, for the shade where it meets what it stands on.
  vFoot = 1e3;
  if (iFlags.z > 0.5 && iFlags.z < 3.5 && abs(aNormal.y) < 0.5) vFoot = (aPosition.y + 0.5) * length(iModel1.xyz);
  vGrime = iFlags.z > 0.5 && iFlags.z < 2.5 ? 1.0 : 0.0;
  vColor = iColor;
  vUnlit = iFlags.x;
  vGlow = iFlags.y;
  vSurface = iSurface;
  vWater = iFlags.z > 3.5 ? 1.0 : 0.0;
  // Facades take a blurrier mipmap a little early: rows of windows a few texels apart beat
  // against the pixel grid (moiré) before the usual level would blend them; far off (by the
  // building's middle, so a face never changes level across its two triangles) blurrier still,
  // so lit windows at dusk blend into a glow instead of single bright pixels.
  float away = length(iModel3.xyz - uEye);
  vLodBias = iFlags.z > 2.5 && iFlags.z < 3.5 ? 0.7 + 0.8 * max(log2(away / 260.0), 0.0) : 0.0;
  vRay = world.xyz - uEye;
  vLightPos = (uLightViewProj * vec4(world.xyz + vNormal * uNormalOffset, 1.0)).xyz;
  gl_Position = uViewProj * world;
}
)";

// The sky's colour seen along a direction, and the tone curve; shared by the scene and the sky.
// Both also write the finished colour's luma to alpha, so the anti-aliasing pass reads one
// channel per neighbour instead of weighing three.
const char* const kSkyCommon = R"(
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uExposure;
vec3 horizonGlow(vec3 dir) {
  float s = max(dot(dir, uSunDir), 0.0);
  float s2 = s * s, s6 = s2 * s2 * s2, s24 = s6 * s6 * s6 * s6;
  return uSkyHorizon + uSunColor * (0.3 * s6 * s2 + 0.25 * s24 * s24);
}
// A filmic curve (Narkowicz's fit of ACES): highlights roll off instead of clipping. The curve
// greys colours as it compresses them, so they are pushed a fifth further from their grey first.
vec3 toneMap(vec3 c) {
  c *= uExposure;
  c = max(mix(vec3(dot(c, kLuma)), c, 1.2), 0.0);
  return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}
)";

// Sun light (Lambert) with ambient light from the sky above and the ground below; shadows from
// a depth-compare map, one tap: nearest (hard) or bilinear (soft), by the map's filter. A grid of
// taps blurred what the screen cannot show: a 2048² map's texel is about 4 cm, under a pixel but
// right behind the car. With a sky, far things fade into its horizon and the result is
// tone-mapped. Switches: SHADOW_MODE (0 none, 1 hard, 2 soft) and SKY (0 or 1).
const std::string kSceneFragmentText = R"(
#ifndef SHADOW_MODE
#define SHADOW_MODE 2
#define SKY 1
#endif
#ifndef SURFACES
#define SURFACES 1
#endif
)" + std::string(kSkyCommon) + R"(
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
in vec3 vLightPos;
in vec3 vRay;
flat in float vUnlit;
flat in float vGlow;
flat in vec4 vSurface;
flat in float vWater;
flat in float vLodBias;
flat in float vGrime;
in float vFoot;
in vec3 vFill;
uniform sampler2D uTexture;
uniform float uTime;
uniform vec3 uEye;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
const int uShadowMode = SHADOW_MODE;
uniform float uShadowStrength;
uniform vec2 uShadowFocus;
uniform float uShadowReach;
uniform float uFogDensity;
uniform float uFogFar;
layout(location = 0) out vec4 fragColor;

// Shadows show within a circle round the focus (inside the map) and fade out towards its edge.
float shadowLight() {
  vec3 p = vLightPos * 0.5 + 0.5;
  float edge = length(p.xy - uShadowFocus) / uShadowReach;
  if (edge >= 1.0 || p.z >= 1.0) return 1.0;
  return mix(texture(uShadowMap, p), 1.0, smoothstep(0.8, 1.0, edge));
}

#if SURFACES
// Small waves on water: the normal tilts with two crossing swells.
vec3 ripple(vec3 p) {
  vec2 g = vec2(sin(p.x * 0.9 + uTime * 1.6) + 0.6 * sin(p.x * 0.37 - p.z * 0.52 + uTime * 1.1),
                sin(p.z * 0.8 - uTime * 1.4) + 0.6 * sin(p.z * 0.41 + p.x * 0.3 + uTime * 0.9));
  return vec3(g.x, 0.0, g.y) * 0.06;
}

// The sky seen along r, for reflections: its gradient above the horizon, the ground's light below.
vec3 skyAlong(vec3 r) {
  float up = 1.0 - max(r.y, 0.0);
  up *= up;
  vec3 s = mix(horizonGlow(r), uSkyZenith, 1.0 - up * up);
  return mix(uGroundAmbient, s, smoothstep(-0.2, 0.05, r.y));
}
#endif

void main() {
  vec4 tex = texture(uTexture, vUv, vLodBias);
  vec4 base = vColor * tex;
  vec3 c;
  if (vUnlit > 0.5) {
    c = base.rgb;
  } else {
    // Road and course materials repeat every few metres: broad patches of warmer, dirtier and
    // cooler, cleaner surface over the world break the repeat.
    // A quilt of two skewed triangle waves: far cheaper than sines on a software rasteriser.
    vec2 w = (vRay + uEye).xz;
    vec2 g = abs(fract(w * vec2(0.013, 0.011) + vec2(0.37, 0.23) * fract(w.yx * 0.017)) - 0.5);
    base.rgb *= 1.0 + vGrime * (g.x * g.y * 8.0 - 1.0) * vec3(0.09, 0.05, -0.03);
    vec3 n = normalize(vNormal);
#if SURFACES
    // Far off the waves are finer than a pixel: they fade, or they would sparkle as noise.
    n = normalize(n + vWater * ripple(vRay + uEye) * clamp(90.0 / length(vRay), 0.0, 1.0));
#endif
    float diffuse = max(dot(n, -uLightDir), 0.0);
    float lit = 1.0;
    if (uShadowMode != 0 && diffuse > 0.0) lit = mix(1.0, shadowLight(), uShadowStrength);
    vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5) * vFill;
    // Less sky reaches a side near its foot: darker and bluer there.
    float open = 1.0 - 0.45 * exp2(-vFoot * 1.6);
    vec3 light = ambient * vec3(open, open, mix(open, 1.0, 0.3)) + uLightColor * diffuse * lit * mix(open, 1.0, 0.5);
    // Metallic paint: the flakes under the clear coat give back less light than plain paint.
    light *= 1.0 - 0.4 * vSurface.w;
    c = base.rgb * light + base.rgb * (vGlow * tex.a);
    vec3 view = vRay * inversesqrt(max(dot(vRay, vRay), 1e-6));
    vec3 r = reflect(view, n);
    // Worn asphalt and concrete have a broad, dull sheen towards the sun.
    float sheen = max(dot(r, -uLightDir), 0.0);
    sheen *= sheen;
    sheen *= sheen;
    c += uLightColor * (vGrime * 0.35 * sheen * sheen * lit * min(diffuse * 4.0, 1.0));
#if SURFACES
    // Fresnel (Schlick): the sky mirrored more at grazing angles; metal tints what it mirrors.
    float facing = 1.0 - max(dot(-view, n), 0.0), f2 = facing * facing;
    // Metal mirrors the sky in its own hue at full strength, so the paint stays saturated.
    vec3 hue = base.rgb / max(max(base.r, base.g), max(base.b, 0.05));
    vec3 tint = mix(vec3(1.0), hue, vSurface.w);
    c = mix(c, skyAlong(r) * tint, vSurface.y * (0.12 + 0.88 * f2 * facing));
    float highlight = pow(max(dot(r, -uLightDir), 0.0), 12.0 + 600.0 * vSurface.z * vSurface.z);
    c += uLightColor * tint * (highlight * vSurface.z * 3.0 * lit);
#endif
  }
#if SKY
  {
    float d = length(vRay);
    float fog = max(1.0 - exp(-d * uFogDensity), smoothstep(uFogFar * 0.72, uFogFar * 0.98, d));
    c = mix(c, horizonGlow(vRay / max(d, 0.001)), fog);
    if (vUnlit < 0.5) c = toneMap(c);  // markers keep their own colours
  }
#endif
  // Blended items need their alpha for blending (it leaves the luma behind them in place).
  fragColor = vec4(c, vColor.a < 0.999 ? base.a : dot(clamp(c, 0.0, 1.0), kLuma));
}
)";

// The pointer stays good because the joined string is a constant at namespace scope, built before
// this line runs; it must stay above. A variant that names SHADOW_MODE must name SKY too, as one
// #ifndef guards both defaults. In the shading, open darkens walls near the ground: 0.55 at the
// foot, about 0.85 a metre up, and 1 where vFoot is 1000. A gloss of 0.5 gives a highlight
// exponent of 12 + 600 * 0.25 = 162. Under a sky with the far plane at 1000, the distance fade
// starts at 720 and is full at 980, hiding the cut.
const char* const kSceneFragment = kSceneFragmentText.c_str();

// The sky behind everything: one triangle at the far plane; the view ray comes from the
// inverse view-projection. Clouds are layers of a tiling noise picture on a plane high above.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vRay = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Switch: CLOUD_LAYERS (0 with no cover, 1 or 2). The cloud picture's red is density, its green
// how much sun each texel gets (baked for the sun's bearing), so one fetch gives a layer's shape
// and its lit and shadowed sides.
const std::string kSkyFragmentText = R"(
#ifndef CLOUD_LAYERS
#define CLOUD_LAYERS 2
#endif
)" + std::string(kSkyCommon) + R"(
in vec4 vRay;
uniform vec3 uEye;
uniform sampler2D uClouds;
uniform vec3 uCloudColor;
uniform vec3 uCloudShade;
uniform float uCloudCover;
uniform float uTime;
uniform float uSunSize;
layout(location = 0) out vec4 fragColor;

// A layer's cover and colour at p: lit towards the sun, shaded on the far side, brighter near it.
vec4 cloudLayer(vec2 p, float cover, vec3 lit) {
  vec2 t = texture(uClouds, p).rg;
  float a = smoothstep(1.0 - cover, 1.0 - cover + 0.22, t.r);
  return vec4(mix(uCloudShade, lit, t.g), a);
}

void main() {
  vec3 dir = normalize(vRay.xyz / vRay.w - uEye);
  vec3 glow = horizonGlow(dir);
  // The horizon's haze is a narrow band; above it the blue deepens to the zenith.
  float up = 1.0 - max(dir.y, 0.0);
  up *= up;
  vec3 c = mix(glow, uSkyZenith, 1.0 - up * up);
  float s = dot(dir, uSunDir);
  // exp(k (s - 1)) is s^k to the eye (ln s ~ s - 1 where either is visible), one exp cheaper.
  c += uSunColor * (smoothstep(uSunSize, uSunSize + 0.0003, s) * 6.0 + exp(900.0 * s - 900.0) * 1.4 +
                    exp(70.0 * s - 70.0) * 0.3);
#if CLOUD_LAYERS > 0
  if (dir.y > 0.0) {
    vec2 p = dir.xz / (dir.y + 0.08);
    vec2 wind = vec2(uTime * 0.0025, uTime * 0.0011);
    float near = max(s, 0.0);
    near *= near;
    vec3 lit = uCloudColor * (1.0 + 0.6 * near * near) + uSunColor * (0.25 * near);
    float fade = smoothstep(0.0, 0.2, dir.y);
    vec3 haze = glow * 0.9;
#if CLOUD_LAYERS > 1
    // A higher, thinner layer drifting faster, behind the big one.
    vec4 high = cloudLayer(p * 0.55 - wind * 1.7 + 0.37, uCloudCover * 0.75, lit);
    c = mix(c, mix(high.rgb, haze, 0.45 * up), high.a * 0.75 * fade);
#endif
    vec4 low = cloudLayer(p * 0.2 + wind, uCloudCover, lit);
    c = mix(c, mix(low.rgb, haze, 0.35 * up), low.a * fade);
  }
#endif
  c = toneMap(c);
  fragColor = vec4(c, dot(c, kLuma));
}
)";

// Built from the string above in the same way, so the order matters here too. The gradient is all
// horizon at dir.y 0 and below, and already 94% zenith at 0.5, where up is 0.25. Cloud cover sets
// a density threshold: at 0.5 a texel below 0.5 shows nothing and one above 0.72 is solid, while
// the high layer, at 0.375, starts at 0.625. The low layer is mixed in last, so it hides the high
// one. Adding 0.08 to dir.y keeps the plane's coordinates finite at the horizon, where fade has
// already brought the clouds to nothing.
const char* const kSkyFragment = kSkyFragmentText.c_str();

// Places casters as the light sees them, for depth alone. The instance matrix sits at locations 3
// to 6 as in kSceneVertex, and uLightViewProj has to be the matrix the scene shader gets, or
// shadows would land beside their casters. Casters stay where they are; it is the scene that
// shifts its lookup along the normal, by uNormalOffset, to keep a surface from shading itself.
// With a half size of 40 and a 2048 map a texel is 80 / 2048, about 0.039, and the offset one and
// a half times that, about 0.059. Wind sway is not applied, so a bending plant's shadow holds
// still.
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

// Depth is written by the fixed part of the pipeline, so there is nothing to compute and no colour
// output to declare. The stage still has to exist: Program compiles and attaches both, and GLSL ES
// programs do not link without a fragment shader. With no discard and no texture, a triangle casts
// its whole shape whatever its picture's alpha, and the driver is free to test depth early.
// Cutting holes by texture would need a discard here, and also the uv passed on by kShadowVertex,
// which now reads only the position and the matrix.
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

// Draws a soft round dot inside the square quad. The corners are at plus and minus 0.5 and are
// doubled on the way, so length(vCorner) is 1 at the middle of a side and about 1.41 at a corner,
// where nothing is left. Up to 0.5 the particle has its full alpha, and at 0.75 half of it. As the
// corners span 1, iPositionSize.w is the quad's full width, not a radius. Alpha of 0.003 or less
// is under one step of an 8-bit channel, so those pixels are dropped before blending. Colour goes
// out as given, without fog or tone curve.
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

// The last pass: lens distortion with colour fringes and vignette, bloom added, anti-aliasing.
// Switches: FXAA (0 off, 1 on) and POST (0: the scene as it is, 1: the lens effects and bloom).
const char* const kCompositeFragment = R"(
#ifndef FXAA
#define FXAA 1
#define POST 1
#endif
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec2 uTexel;
uniform float uBloomIntensity;
uniform float uDistortion;
uniform float uChromatic;
uniform float uVignette;
layout(location = 0) out vec4 fragColor;

#if FXAA
// The scene's texel at p, clamped to the picture, with its luma in alpha (the scene pass put it
// there): an unfiltered fetch, which costs llvmpipe a fraction of a filtered one.
vec4 texel(ivec2 p, ivec2 last) { return texelFetch(uScene, clamp(p, ivec2(0), last), 0); }

// A lean FXAA: the lumas of the four texels beside the one under uv give the edge's direction;
// the pixel is blended along it, a sixth of that vector either side. Where the neighbours hardly
// differ the vector is zero and the pixel stays as it is, so flat areas and fine texture keep
// their sharpness. No branch: llvmpipe runs both sides of one (a loop saved little more).
vec3 antiAliased(vec2 uv) {
  ivec2 size = textureSize(uScene, 0), last = size - 1;
  ivec2 p = ivec2(uv * vec2(size));
  vec4 n = texel(p + ivec2(0, -1), last), s = texel(p + ivec2(0, 1), last);
  vec4 w = texel(p + ivec2(-1, 0), last), e = texel(p + ivec2(1, 0), last);
  float lo = min(min(n.a, s.a), min(w.a, e.a)), hi = max(max(n.a, s.a), max(w.a, e.a));
  vec2 dir = 2.0 * vec2(s.a - n.a, w.a - e.a);
  float reduce = max((n.a + s.a + w.a + e.a) * 0.03125, 1.0 / 128.0);
  float edge = step(max(0.0312, hi * 0.125), hi - lo);
  dir = clamp(dir * (edge / (min(abs(dir.x), abs(dir.y)) + reduce)), vec2(-8.0), vec2(8.0)) / 6.0;
#if POST
  // Distorted, uv falls between texels: two bilinear taps.
  return 0.5 * (texture(uScene, uv - dir * uTexel).rgb + texture(uScene, uv + dir * uTexel).rgb);
#else
  // On the texel grid the two taps' mean is a blend of the texel and the ones one and two
  // beside it, along each axis by that axis's share of the vector: two filtered fetches cost
  // llvmpipe more than the rest of this pass.
  vec2 f = abs(dir);
  vec3 c = texelFetch(uScene, p, 0).rgb;
  vec3 h1 = 0.5 * (w.rgb + e.rgb), v1 = 0.5 * (n.rgb + s.rgb);
  vec3 h2 = 0.5 * (texel(p + ivec2(-2, 0), last).rgb + texel(p + ivec2(2, 0), last).rgb);
  vec3 v2 = 0.5 * (texel(p + ivec2(0, -2), last).rgb + texel(p + ivec2(0, 2), last).rgb);
  vec3 x = f.x <= 1.0 ? mix(c, h1, f.x) : mix(h1, h2, f.x - 1.0);
  vec3 y = f.y <= 1.0 ? mix(c, v1, f.y) : mix(v1, v2, f.y - 1.0);
  return clamp(x + y - c, 0.0, 1.0);
#endif
}
#endif

void main() {
#if POST
  vec2 d = vUv - 0.5;
  float r2 = dot(d, d);
  vec2 uv = 0.5 + d * (1.0 + uDistortion * r2) / (1.0 + uDistortion * 0.5);
#else
  vec2 uv = vUv;
#endif
#if FXAA
  vec3 c = antiAliased(uv);
#elif POST
  vec3 c = texture(uScene, uv).rgb;
#else
  vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
#if POST
  if (uChromatic > 0.0) {
    vec2 shift = (uv - 0.5) * uChromatic * r2 * 4.0;
    vec3 base = texture(uScene, uv).rgb;
    c.r += texture(uScene, uv + shift).r - base.r;
    c.b += texture(uScene, uv - shift).b - base.b;
  }
  c += texture(uBloom, uv).rgb * uBloomIntensity;
  c *= 1.0 - uVignette * smoothstep(0.15, 0.5, r2);
#endif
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

// One shader serves several kinds of overlay shape, told apart by vShape.w: 0 is plain colour, 1
// textured, 2 a rounded box, 3 both. roundBox() is negative inside: with half size (10, 5) and
// radius 2 it gives -5 at the centre and 0 at (10, 0). Dividing by fwidth makes the edge one pixel
// soft at any scale, with half alpha on the line itself. A positive vExtra.w keeps only a band
// that far inward, an outline. vExtra.x below 1 keeps that share of a turn, so 0.25 keeps a
// quarter, counted from vExtra.y, and a negative vExtra.z reverses the sweep.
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

// Each row has a name, the two stages and the switches, written out in the form defineLines()
// makes. Empty switches would leave the defaults in the source, so the composite row names FXAA
// and POST to get the plain picture instead of both effects, and the scene row turns off shadows,
// sky and surfaces. The table has to stay below kSceneFragment and kSkyFragment: those pointers
// are filled in at start-up, in the order of this file, and a table built earlier would read them
// before they are set. A new program needs its row here and the size raised to match.
const ProgramSource kAllPrograms[8] = {
    {"scene", kSceneVertex, kSceneFragment, "#define SHADOW_MODE 0\n#define SKY 0\n#define SURFACES 0\n"},
    {"sky", kSkyVertex, kSkyFragment, "#define CLOUD_LAYERS 0\n"},
    {"shadow", kShadowVertex, kShadowFragment, ""},
    {"particles", kParticleVertex, kParticleFragment, ""},
    {"bloom bright", kFullscreenVertex, kBrightFragment, ""},
    {"bloom blur", kFullscreenVertex, kBlurFragment, ""},
    {"composite", kFullscreenVertex, kCompositeFragment, "#define FXAA 0\n#define POST 0\n"},
    {"overlay", kOverlayVertex, kOverlayFragment, ""},
};

}  // namespace sp::gl::shaders
