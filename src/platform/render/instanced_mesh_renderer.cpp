/*
 * Generates the copies once, sorts them by tier and records where each level's run ends, so that
 * every level draws a leading part of one list.
 */
#include "platform/render/instanced_mesh_renderer.h"

#include <algorithm>
#include <cmath>

namespace sp {

const std::vector<MeshInstance>& InstancedMeshRenderer::instances() {
  if (!generated_) {
    generated_ = true;
    if (generate) instances_ = generate();
    // Stable, so each tier keeps its generated order; tiers 0, 2, 0, 1 give ends 2, 3, 4.
    std::stable_sort(instances_.begin(), instances_.end(),
                     [](const MeshInstance& a, const MeshInstance& b) { return a.tier < b.tier; });
    for (int level = 0; level < kQualityLevelCount; ++level)
      tierEnds_[size_t(level)] = size_t(
          std::count_if(instances_.begin(), instances_.end(), [&](const MeshInstance& m) { return m.tier <= level; }));
  }
  return instances_;
}

size_t InstancedMeshRenderer::drawnCount(int level) {
  const size_t at = size_t(std::clamp(level, 0, kQualityLevelCount - 1));
  const float share = std::clamp(density[at], 0.0f, 1.0f);
  // Has to come before tierEnds_ is read, since the first call fills it.
  instances();
  return size_t(std::lround(double(tierEnds_[at]) * share));
}

}  // namespace sp
