#pragma once
// The 2D interface: one vertex upload per frame, one draw call per DrawList2D command.
#include "platform/render/gl/resources.h"
#include "platform/render/gl/shader.h"

namespace sp::gl {

class OverlayPass {
 public:
  OverlayPass();
  ~OverlayPass();
  OverlayPass(const OverlayPass&) = delete;
  OverlayPass& operator=(const OverlayPass&) = delete;

  // Draws over whatever is in the window's framebuffer.
  void draw(const DrawList2D& list, const Resources& resources, PixelSize screen);
  int lastDrawCalls() const { return drawCalls_; }

 private:
  Program program_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  int drawCalls_ = 0;
};

}  // namespace sp::gl
