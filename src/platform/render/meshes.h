#pragma once
// Meshes made by code, all fitting the unit cube centred on the origin (scale them with the
// model matrix). Faces are wound as MeshData asks and carry flat normals where edges are sharp.
#include "platform/render/render_types.h"

namespace sp {

MeshData makeBox();
// A ramp: flat bottom, rising along +Z from the bottom front edge to the top back edge.
MeshData makeWedge();
// Axis along Y, radius 0.5, with caps.
MeshData makeCylinder(int segments = 16);
// A 1×1 square in the XZ plane facing +Y.
MeshData makePlane();
MeshData makeSphere(int segments = 12, int rings = 8);

// Appends a triangle so that it faces `outward`, whatever order the corners come in.
void addTriangle(MeshData& mesh, Vertex a, Vertex b, Vertex c, Vec3 outward);

}  // namespace sp
