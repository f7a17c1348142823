#pragma once
// Offscreen framebuffers: a colour texture (optionally with depth) for the scene and bloom,
// and a 16-bit depth texture for a shadow map. Each is (re)made only when its size changes.
#include "platform/render/gl/gl.h"

namespace sp::gl {

class ColorTarget {
 public:
  ColorTarget() = default;
  ~ColorTarget() { release(); }
  ColorTarget(const ColorTarget&) = delete;
  ColorTarget& operator=(const ColorTarget&) = delete;

  // Throws std::runtime_error when the framebuffer is incomplete.
  void ensure(int width, int height, bool withDepth);
  void bind() const;
  GLuint framebuffer() const { return fbo_; }
  GLuint texture() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void release();

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool withDepth_ = false;
};

class ShadowTarget {
 public:
  ShadowTarget() = default;
  ~ShadowTarget() { release(); }
  ShadowTarget(const ShadowTarget&) = delete;
  ShadowTarget& operator=(const ShadowTarget&) = delete;

  void ensure(int size);
  // Bilinear depth compares for soft shadows, single texels for hard ones.
  void setLinear(bool linear);
  void bind() const;
  GLuint framebuffer() const { return fbo_; }
  GLuint texture() const { return depth_; }
  int size() const { return size_; }
  void release();

 private:
  GLuint fbo_ = 0, depth_ = 0;
  int size_ = 0;
  int linear_ = -1;
};

}  // namespace sp::gl
