#pragma once
// The city's trees and bushes as a few code-made shapes, each drawn as many copies: a lumpy
// round crown (broadleaf trees, and flattened, bushes), a two-tier conifer, and a trunk. Each
// fits the unit cube with its foot at y = -0.5, so Surface::sway bends its top the most.
#include <memory>

#include "platform/render/render_types.h"

namespace levels {

const std::shared_ptr<const sp::MeshData>& crownMesh();
const std::shared_ptr<const sp::MeshData>& coniferMesh();
const std::shared_ptr<const sp::MeshData>& trunkMesh();

}  // namespace levels
