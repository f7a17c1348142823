/*
 * Builds the instance list on first use, keeps it, and works out what share of it a quality level
 * draws.
 */
#include "platform/render/instanced_mesh_renderer.h"

#include <algorithm>
#include <cmath>

namespace sp {

const std::vector<MeshInstance>& InstancedMeshRenderer::instances() {
  if (!generated_) {
    // Set first, so an empty result is not generated again.
    generated_ = true;
    if (generate) instances_ = generate();
  }
  return instances_;
}

size_t InstancedMeshRenderer::drawnCount(int level) {
  // An out-of-range level uses the nearest one; 1000 instances at density 0.25 give 250.
  const float share = std::clamp(density[size_t(std::clamp(level, 0, kQualityLevelCount - 1))], 0.0f, 1.0f);
  return size_t(std::lround(double(instances().size()) * share));
}

}  // namespace sp
