#pragma once
// Draws a mesh at its object's world transform: one of the code-made shapes, or a mesh of the
// object's own; flat colour, or a picture (media Texture) multiplied by the colour.
#include <functional>
#include <memory>

#include "platform/core/component.h"
#include "platform/render/render_types.h"

namespace sp {

struct Texture;

enum class PrimitiveMesh { Box, Wedge, Cylinder, Plane, Sphere };

class MeshRenderer : public Component {
  SP_COMPONENT(MeshRenderer)
 public:
  PrimitiveMesh primitive = PrimitiveMesh::Box;
  // A mesh of its own, drawn instead of the primitive. Uploaded once per MeshData object, so
  // objects sharing one pointer are drawn together.
  std::shared_ptr<const MeshData> mesh;
  Color color{1, 1, 1, 1};
  // Uploaded the first time it is drawn, and again when its version changes.
  std::shared_ptr<Texture> texture;
  bool castShadows = true;
  bool unlit = false;
  float glow = 0.0f;  // DrawItem::glow
  UvMode uvMode = UvMode::Mesh;
  float uvScale = 1.0f;
  bool isStatic = false;  // DrawItem::isStatic: nothing moves it (no body, no script)
  Surface surface;
  // Runs once, just before the first time this renderer is drawn, and is then dropped: a look
  // that may never be shown (a showroom's hidden vehicles, any headless run) is made only if it
  // is. It sets the mesh (and texture) to draw.
  std::function<void(MeshRenderer&)> makeLook;
};

}  // namespace sp
