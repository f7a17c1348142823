/*
 * Maps shared meshes and pictures to renderer ids, keyed by address. The maps hold weak pointers,
 * so caching keeps nothing alive; a lookup compares the locked pointer to tell a live entry from a
 * new object at a freed address. Entries whose owners are gone are swept by releaseUnused(), while
 * primitives stay until the destructor. The renderer must outlive the cache.
 */
#include "platform/render/resource_cache.h"

#include "platform/media/image.h"
#include "platform/render/meshes.h"

namespace sp {

TextureId textureIn(Renderer& renderer, UploadedTextures& textures, const std::shared_ptr<Texture>& texture,
                    TextureOptions options) {
  Texture& t = *texture;
  const auto found = textures.find(&t);
  const bool uploaded = found != textures.end() && found->second.id && found->second.texture.lock() == texture;
  if (uploaded && found->second.version == t.version) return found->second.id;
  const bool filled = static_cast<bool>(t.fill);
  if (!filled) t.paint();
  if (t.width <= 0 || t.height <= 0) return {};
  // Four bytes a pixel: 64x32 needs 8192. A mismatch returns none but leaves the recorded version
  // alone, so the next call tries again.
  if (!filled && t.rgba.size() != size_t(t.width) * size_t(t.height) * 4) return {};
  // Reached only past the checks, so an unusable picture adds no entry.
  UploadedTexture& u = textures[&t];
  if (!uploaded) {
    if (u.id) renderer.destroyTexture(u.id);  // an old picture's address, reused
    // A filled picture's texture starts as one black pixel; the fill gives it its size.
    static constexpr uint8_t kBlack[4] = {0, 0, 0, 255};
    u = {texture, filled ? renderer.createTexture(1, 1, kBlack, options)
                         : renderer.createTexture(t.width, t.height, t.rgba, options), t.version};
  } else if (!filled) {
    renderer.updateTexture(u.id, t.width, t.height, t.rgba);
  }
  if (filled) renderer.fillTexture(u.id, t.width, t.height, t.fill);
  // Recorded after the update, so if that throws, the old version stays and the next call sends
  // the picture again.
  u.version = t.version;
  t.dropPaintedPixels();
  return u.id;
}

void releaseGone(Renderer& renderer, UploadedTextures& textures) {
  std::erase_if(textures, [&](auto& entry) {
    if (!entry.second.texture.expired()) return false;
    // An entry can lack an id if creating its texture threw.
    if (entry.second.id) renderer.destroyTexture(entry.second.id);
    return true;
  });
}

ResourceCache::~ResourceCache() {
  for (MeshId id : primitives_)
    if (id) renderer_.destroyMesh(id);
  for (auto& [key, m] : meshes_) renderer_.destroyMesh(m.id);
  for (auto& [key, t] : textures_)
    if (t.id) renderer_.destroyTexture(t.id);
}

MeshId ResourceCache::meshFor(PrimitiveMesh primitive) {
  // The enum value is the index, so a sixth primitive needs a larger array as well as a case
  // below.
  MeshId& id = primitives_[size_t(primitive)];
  if (id) return id;
  switch (primitive) {
    case PrimitiveMesh::Box: id = renderer_.createMesh(makeBox()); break;
    case PrimitiveMesh::Wedge: id = renderer_.createMesh(makeWedge()); break;
    case PrimitiveMesh::Cylinder: id = renderer_.createMesh(makeCylinder()); break;
    case PrimitiveMesh::Plane: id = renderer_.createMesh(makePlane()); break;
    case PrimitiveMesh::Sphere: id = renderer_.createMesh(makeSphere()); break;
  }
  return id;
}

MeshId ResourceCache::meshFor(const std::shared_ptr<const MeshData>& mesh) {
  UploadedMesh& m = meshes_[mesh.get()];
  // No version is compared here: a mesh edited in place keeps its first upload, so changed
  // geometry needs a new MeshData.
  if (m.id && m.data.lock() == mesh) return m.id;
  if (m.id) renderer_.destroyMesh(m.id);  // an old mesh's address, reused
  m = {mesh, renderer_.createMesh(*mesh)};
  return m.id;
}

TextureId ResourceCache::textureFor(const std::shared_ptr<Texture>& texture, bool tiled) {
  TextureOptions options;
  options.repeat = options.mipmaps = tiled;
  return textureIn(renderer_, textures_, texture, options);
}

void ResourceCache::releaseUnused() {
  std::erase_if(meshes_, [&](auto& entry) {
    if (!entry.second.data.expired()) return false;
    renderer_.destroyMesh(entry.second.id);
    return true;
  });
  releaseGone(renderer_, textures_);
}

}  // namespace sp
