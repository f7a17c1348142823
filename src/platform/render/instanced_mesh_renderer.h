#pragma once
// Many copies of one mesh on one object (a city's buildings, a rail's posts): drawn in the same
// instanced call as any other item of that mesh and texture, without an object per copy. The
// copies are made the first time they are drawn, so runs that draw nothing never pay for them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/mesh_renderer.h"

namespace sp {

struct MeshInstance {
  Mat4 model{1.0f};  // relative to the object
  Color color{1, 1, 1, 1};
  // The lowest quality level that draws it: copies that belong together (a building, its roof
  // and its trees, in three renderers) come and go together.
  uint8_t tier = 0;
};

class InstancedMeshRenderer : public Component {
  SP_COMPONENT(InstancedMeshRenderer)
 public:
  PrimitiveMesh primitive = PrimitiveMesh::Box;
  std::shared_ptr<const MeshData> mesh;  // instead of the primitive when set
  std::shared_ptr<Texture> texture;
  bool castShadows = false;
  bool unlit = false;
  float glow = 0.0f;
  UvMode uvMode = UvMode::Mesh;
  float uvScale = 1.0f;
  bool isStatic = false;  // DrawItem::isStatic
  Surface surface;
  // The share of the copies of each quality level's tiers drawn at levels 0, 1 and 2. Make the
  // copies in an order in which every leading share is spread evenly (shuffled), since the first
  // ones are drawn.
  std::array<float, kQualityLevelCount> density{1.0f, 1.0f, 1.0f};
  std::function<std::vector<MeshInstance>()> generate;

  // Runs `generate` on the first call, and puts the copies in order of their tiers.
  const std::vector<MeshInstance>& instances();
  // How many of them quality `level` draws.
  size_t drawnCount(int level);

 private:
  std::vector<MeshInstance> instances_;
  std::array<size_t, kQualityLevelCount> tierEnds_{};  // copies drawn by each level before its share
  bool generated_ = false;
};

}  // namespace sp
