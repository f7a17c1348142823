/*
 * Owns the GL objects behind mesh and texture ids. Adding uploads the data and stores a record
 * under a fresh id; the lookups, updates and removals find that record again and tolerate an id
 * that has none. The filtering choice is shared state: setFiltering stores it and reapplies it to
 * the mipmapped textures, and addTexture applies it to new ones. The texture helpers work on
 * whichever texture is bound, so the order of binding, uploading and setting parameters matters.
 * The context must be current for creation, changes and destruction.
 */
#include "platform/render/gl/resources.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/render/gl/driver_info.h"

namespace sp::gl {

namespace {
#if defined(__EMSCRIPTEN__)
constexpr bool kSwizzle = false;  // WebGL2 has no texture swizzle
#else
constexpr bool kSwizzle = true;
#endif

// Without swizzle, one byte a pixel goes up as white RGBA with that alpha: the same samples.
std::vector<uint8_t> whiteRgba(const uint8_t* alpha, int width, int height) {
  // Starts all white, then only the fourth bytes change: an alpha of 128 becomes 255, 255, 255,
  // 128.
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  for (size_t i = 0, n = rgba.size() / 4; i < n; ++i) rgba[i * 4 + 3] = alpha[i];
  return rgba;
}

// Allocates level 0 anew and leaves the texture bound, which callers rely on to set parameters or
// build mipmaps next.
void upload(GLuint tex, int width, int height, const uint8_t* pixels, TextureFormat format = TextureFormat::Rgba8) {
  glBindTexture(GL_TEXTURE_2D, tex);
  // Rows are tightly packed. GL's default alignment of 4 would take a 5-byte row of an Alpha8
  // texture as 8 bytes and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (format == TextureFormat::Alpha8 && kSwizzle)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  else if (format == TextureFormat::Alpha8)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 whiteRgba(pixels, width, height).data());
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// One byte a pixel is sampled as white with that alpha, so shaders read it as they read RGBA.
[[maybe_unused]] void whiteWithAlpha() {
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  // One call for each channel, since ES 3.0 lacks the single call that sets all four.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
}

// The most anisotropic filtering worth asking for, 0 for none: an extension on ES 3.0 and before
// GL 4.6, whose _EXT names have the core names' values. Software rasterisers filter
// anisotropically at a crippling cost (llvmpipe was seen to stall a frame for minutes), so they
// get trilinear filtering alone.
float anisotropyOffered() {
  if (softwareRasteriser()) return 0.0f;
  if (!hasExtension("GL_EXT_texture_filter_anisotropic") && !hasExtension("GL_ARB_texture_filter_anisotropic"))
    return 0.0f;
  // Stays 0, meaning none, if the query writes nothing.
  float most = 0.0f;
  glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
  return most;
}
}  // namespace

Resources::Resources() {
  // One white pixel, which textureOrWhite() hands out when an id has no texture.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  upload(white_, 1, 1, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  maxAnisotropy_ = anisotropyOffered();
}

Resources::~Resources() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &white_);
}

// The vertex array records the attribute layout and the index buffer, so drawing needs only it and
// the index count. The bounds are taken from the vertices here, as the data is not kept on the CPU
// side.
MeshId Resources::addMesh(const MeshData& data) {
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  // The index buffer binding belongs to the bound vertex array, so this must come after
  // glBindVertexArray and must not be undone before the array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  const auto stride = GLsizei(sizeof(Vertex));
  // Slots 0, 1 and 2 are position, normal and uv; shaders that draw meshes must use the same
  // locations. Each pointer call also captures the vertex buffer bound above.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
  m.indexCount = GLsizei(data.indices.size());
  // Bounds start at a real vertex, not at the origin: a mesh spanning x from 5 to 8 would
  // otherwise get a low edge of 0. An empty mesh keeps the record's initial bounds.
  if (!data.vertices.empty()) m.lo = m.hi = data.vertices.front().position;
  for (const Vertex& v : data.vertices) {
    m.lo = glm::min(m.lo, v.position);
    m.hi = glm::max(m.hi, v.position);
  }
  // Meshes and textures draw from the same counter, and removal does not give a number back, so a
  // stale id finds nothing instead of a newer object.
  const MeshId id{nextId_++};
  meshes_[id.value] = m;
  return id;
}

void Resources::removeMesh(MeshId id) {
  auto it = meshes_.find(id.value);
  if (it == meshes_.end()) return;
  glDeleteVertexArrays(1, &it->second.vao);
  glDeleteBuffers(1, &it->second.vbo);
  glDeleteBuffers(1, &it->second.ibo);
  meshes_.erase(it);
}

// Null for an unknown id. The pointer must not be kept past removeMesh().
const Mesh* Resources::mesh(MeshId id) const {
  auto it = meshes_.find(id.value);
  return it == meshes_.end() ? nullptr : &it->second;
}

TextureId Resources::addTexture(int width, int height, std::span<const uint8_t> rgba, TextureOptions options) {
  checkTexturePixels(width, height, rgba, options.format);
  Texture t{0, width, height};
  t.format = options.format;
  glGenTextures(1, &t.id);
  upload(t.id, width, height, rgba.data(), t.format);
  if (t.format == TextureFormat::Alpha8 && kSwizzle) whiteWithAlpha();
  const GLint filter = options.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  t.mipmaps = options.mipmaps;
  // With mipmaps, minification follows the renderer-wide setting and options.filter decides
  // magnification alone.
  if (t.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    applyFiltering(t);
  } else {
    // GL's default minification filter expects mipmaps; a larger texture without them would count
    // as incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const TextureId id{nextId_++};
  textures_[id.value] = t;
  return id;
}

// Pixels are checked against the stored format, or as RGBA when the id is unknown, and only then
// is an unknown id ignored. An unchanged size rewrites the existing storage; a new size allocates
// it again.
void Resources::updateTexture(TextureId id, int width, int height, std::span<const uint8_t> rgba) {
  auto it = textures_.find(id.value);
  checkTexturePixels(width, height, rgba, it != textures_.end() ? it->second.format : TextureFormat::Rgba8);
  if (it == textures_.end()) return;
  Texture& t = it->second;
  if (t.width == width && t.height == height) {
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t.format == TextureFormat::Alpha8 && !kSwizzle)
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                      whiteRgba(rgba.data(), width, height).data());
    else
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, t.format == TextureFormat::Alpha8 ? GL_RED : GL_RGBA,
                      GL_UNSIGNED_BYTE, rgba.data());
  } else {
    // Filter, wrap and swizzle belong to the texture object and survive the new allocation, so
    // they are not set again.
    upload(t.id, width, height, rgba.data(), t.format);
    t.width = width;
    t.height = height;
  }
  // Both branches leave the texture bound. Without this the smaller levels would still show the
  // old picture.
  if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

// The callback writes level 0 of the bound texture itself. It must leave that texture bound,
// because the mipmaps are built from the binding, and must not remove it, because its record is
// used afterwards. The size given is recorded as it stands.
void Resources::fillTexture(TextureId id, int width, int height, const std::function<void()>& fill) {
  auto it = textures_.find(id.value);
  if (it == textures_.end()) return;
  Texture& t = it->second;
  glBindTexture(GL_TEXTURE_2D, t.id);
  fill();
  t.width = width;
  t.height = height;
  if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void Resources::setFiltering(bool trilinear, float anisotropy) {
  // The renderer calls this for each scene it draws, so an unchanged setting must not touch the
  // textures.
  if (trilinear == trilinear_ && anisotropy == anisotropy_) return;
  trilinear_ = trilinear;
  anisotropy_ = anisotropy;
  for (auto& [id, t] : textures_)
    if (t.mipmaps) {
      glBindTexture(GL_TEXTURE_2D, t.id);
      applyFiltering(t);
    }
}

// On the bound texture.
void Resources::applyFiltering(const Texture& t) const {
  if (!t.mipmaps) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, trilinear_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  // A request of 16 where the driver offers 8 gives 8, and a request of 0 gives 1, which is
  // ordinary filtering.
  if (maxAnisotropy_ > 0.0f)
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::clamp(anisotropy_, 1.0f, maxAnisotropy_));
}

void Resources::removeTexture(TextureId id) {
  auto it = textures_.find(id.value);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second.id);
  textures_.erase(it);
}

const Texture* Resources::texture(TextureId id) const {
  auto it = textures_.find(id.value);
  return it == textures_.end() ? nullptr : &it->second;
}

GLuint Resources::textureOrWhite(TextureId id) const {
  const Texture* t = texture(id);
  return t ? t->id : white_;
}

}  // namespace sp::gl
