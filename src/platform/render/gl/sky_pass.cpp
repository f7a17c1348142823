/*
 * Draws the sky as one triangle, with clouds from a tiling texture computed on the CPU. The
 * constructor makes the cloud density once and keeps it, so that lightClouds can bake the light
 * again for another sun without repeating the noise. draw picks the program variant, sets its
 * uniforms and bakes again only when the bearing has left litFor_. setShared gives a program the
 * same sky and sun values that the sky itself uses.
 */
#include "platform/render/gl/sky_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/gl/shader_sources.h"

namespace sp::gl {

namespace {

// Every octave's cell count, 4 to 64, divides this, so cells are whole texels, 4 wide at the
// finest.
constexpr int kCloudSize = 256;

float lattice(int x, int y, int period) {
  // The double remainder brings negative cells into range: -1 with period 4 becomes 3. The hash
  // relies on unsigned wrap-around.
  uint32_t h = uint32_t((x % period + period) % period) * 73856093u ^ uint32_t((y % period + period) % period) * 19349663u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h & 0xffffu) / 65535.0f;
}

// Value noise that tiles every `period` cells.
float tilingNoise(float x, float y, int period) {
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = x - float(ix), fy = y - float(iy);
  // The smoothing curve is flat at both ends of a cell, which avoids creases along cell borders;
  // 0.25 becomes about 0.156.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  // In the last cell, ix + 1 wraps to column 0, which makes the edges meet.
  const float a = lattice(ix, iy, period), b = lattice(ix + 1, iy, period);
  const float c = lattice(ix, iy + 1, period), d = lattice(ix + 1, iy + 1, period);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Five octaves of tiling noise: soft cloud shapes that repeat seamlessly.
std::vector<uint8_t> cloudDensity() {
  std::vector<uint8_t> px(size_t(kCloudSize) * kCloudSize);
  for (int y = 0; y < kCloudSize; ++y)
    for (int x = 0; x < kCloudSize; ++x) {
      float sum = 0, amp = 0.5f, norm = 0;
      for (int o = 0, cells = 4; o < 5; ++o, cells *= 2, amp *= 0.5f) {
        const float f = float(cells) / float(kCloudSize);
        sum += amp * tilingNoise(float(x) * f, float(y) * f, cells);
        norm += amp;
      }
      // The weights add up to 0.96875; dividing by their sum keeps the result within 0 to 255.
      px[size_t(y) * kCloudSize + size_t(x)] = uint8_t(std::lround(255.0f * sum / norm));
    }
  return px;
}

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Density and light, two bytes a texel: a texel is lit where the cloud thins towards the sun
// (its edge facing the sun) and shaded where it thickens. `toSun` is the sun's bearing in the
// picture's plane, a unit vector, or zero with the sun overhead (evenly lit).
std::vector<uint8_t> litClouds(const std::vector<uint8_t>& density, Vec2 toSun) {
  std::vector<uint8_t> px(density.size() * 2);
  // Samples past an edge wrap round, so the baked light tiles as the density does.
  auto at = [&](float x, float y) {
    const int ix = (int(std::lround(x)) % kCloudSize + kCloudSize) % kCloudSize;
    const int iy = (int(std::lround(y)) % kCloudSize + kCloudSize) % kCloudSize;
    return float(density[size_t(iy) * kCloudSize + size_t(ix)]) / 255.0f;
  };
  for (int y = 0; y < kCloudSize; ++y)
    for (int x = 0; x < kCloudSize; ++x) {
      const float n = at(float(x), float(y));
      const float towards = 0.5f * (at(x + toSun.x * 3.0f, y + toSun.y * 3.0f) + at(x + toSun.x * 7.0f, y + toSun.y * 7.0f));
      // Equal density gives 0.6. With n at 0.5, 0.4 towards the sun gives full light and 0.6 gives
      // 0.2.
      const float light = std::clamp(0.6f + 4.0f * (n - towards), 0.0f, 1.0f);
      const size_t i = size_t(y) * kCloudSize + size_t(x);
      px[i * 2] = density[i];
      px[i * 2 + 1] = uint8_t(std::lround(255.0f * light));
    }
  return px;
}

}  // namespace

// The sampler reads texture unit 2, where draw binds the clouds.
SkyPass::SkyPass()
    : programs_("sky", shaders::kSkyVertex, shaders::kSkyFragment,
                [](Program& p) { glUniform1i(p.uniform("uClouds"), 2); }) {
  // No attributes are set up in it, but a core profile needs a vertex array bound to draw.
  glGenVertexArrays(1, &vao_);
  density_ = cloudDensity();
  glGenTextures(1, &clouds_);
  glBindTexture(GL_TEXTURE_2D, clouds_);
  lightClouds({0.0f, 0.0f});
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

SkyPass::~SkyPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &clouds_);
}

// On the bound texture.
void SkyPass::lightClouds(Vec2 toSun) {
  litFor_ = toSun;
  const std::vector<uint8_t> px = litClouds(density_, toSun);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, kCloudSize, kCloudSize, 0, GL_RG, GL_UNSIGNED_BYTE, px.data());
  // The upload replaces only level 0; without this the smaller levels would keep the old light.
  glGenerateMipmap(GL_TEXTURE_2D);
}

// Points towards the sun, against the light's travel. No light, or a direction too short to
// normalise, counts as a sun overhead.
Vec3 SkyPass::sunDirection(const SceneFrame& frame) {
  const Vec3 d = frame.light.direction;
  return frame.hasLight && glm::length(d) > 1e-6f ? -glm::normalize(d) : kUp;
}

// The program must already be in use, since glUniform calls act on the current one.
void SkyPass::setShared(ProgramVariants& program, const SceneFrame& frame) {
  const SkyLook& sky = frame.sky;
  const Vec3 zenith = rgb(sky.zenith), horizon = rgb(sky.horizon), sun = rgb(sky.sunColor), dir = sunDirection(frame);
  glUniform3fv(program.uniform("uSkyZenith"), 1, glm::value_ptr(zenith));
  glUniform3fv(program.uniform("uSkyHorizon"), 1, glm::value_ptr(horizon));
  glUniform3fv(program.uniform("uSunColor"), 1, glm::value_ptr(sun));
  glUniform3fv(program.uniform("uSunDir"), 1, glm::value_ptr(dir));
  glUniform1f(program.uniform("uExposure"), sky.exposure);
  glUniform3fv(program.uniform("uEye"), 1, glm::value_ptr(frame.camera.position));
}

void SkyPass::draw(const SceneFrame& frame, const Mat4& viewProj) {
  if (!frame.sky.enabled) return;
  const SkyLook& sky = frame.sky;
  glDepthMask(GL_FALSE);
  // Lets through sky at exactly the cleared far depth, which GL_LESS would reject.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // Any cloud cover gets at least one layer, even if the quality setting asks for none.
  const int layers = sky.cloudCover > 0.0f ? std::clamp(frame.quality.cloudLayers, 1, 2) : 0;
  programs_.use({{"CLOUD_LAYERS", layers}});
  setShared(programs_, frame);
  const Mat4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(programs_.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3f(programs_.uniform("uCloudColor"), sky.cloudColor.r, sky.cloudColor.g, sky.cloudColor.b);
  glUniform3f(programs_.uniform("uCloudShade"), sky.cloudShade.r, sky.cloudShade.g, sky.cloudShade.b);
  glUniform1f(programs_.uniform("uCloudCover"), sky.cloudCover);
  // Wrapping keeps the value small enough for fine steps in the shader's floats: 4010 becomes 10.
  glUniform1f(programs_.uniform("uTime"), std::fmod(sky.time, 4000.0f));
  glUniform1f(programs_.uniform("uSunSize"), sky.sunSize);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, clouds_);
  // The light is baked again when the sun's bearing moves (a new level's sun, not every frame).
  const Vec3 sun = sunDirection(frame);
  const Vec2 flat{sun.x, sun.z};
  // Within about 3 degrees of overhead the bearing means little, so the clouds are lit evenly.
  const Vec2 toSun = glm::length(flat) > 0.05f ? glm::normalize(flat) : Vec2(0.0f);
  // Compared with the last baked bearing, not last frame's, so slow drift adds up until it passes
  // about 1.7 degrees. lightClouds needs the texture bound above, on the active unit.
  if (layers > 0 && glm::length(toSun - litFor_) > 0.03f) lightClouds(toSun);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Depth test and culling are put back; depth writes stay off, so a later pass that writes depth
  // must enable them.
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

}  // namespace sp::gl
