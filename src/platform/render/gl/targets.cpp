/*
 * Builds the GL objects behind the offscreen targets and frees them again. Both classes work
 * alike: ensure() keeps what it has while the requested shape is unchanged, and otherwise
 * releases, allocates and checks for completeness. A rebuild leaves the new framebuffer bound
 * without setting the viewport, and an early return binds nothing, so bind() belongs after
 * ensure() and before drawing.
 */
#include "platform/render/gl/targets.h"

#include <stdexcept>
#include <string>

namespace sp::gl {

namespace {
// Looks at whichever framebuffer is bound to GL_FRAMEBUFFER, so it has to run while the new one is
// still bound.
void checkComplete(const char* what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error(std::string(what) + " framebuffer incomplete: " + std::to_string(status));
}
}  // namespace

void ColorTarget::ensure(int width, int height, bool withDepth) {
  if (fbo_ && width == width_ && height == height_ && withDepth == withDepth_) return;
  release();
  width_ = width;
  height_ = height;
  withDepth_ = withDepth;
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has one level only, and GL's default minifying filter expects mipmaps: without
  // this it would be incomplete for sampling.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  checkComplete("colour");
}

void ColorTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void ColorTarget::release() {
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (color_) glDeleteTextures(1, &color_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  // With the names at zero a second release() deletes nothing, and the next ensure() has to
  // rebuild.
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

void ShadowTarget::ensure(int size) {
  if (fbo_ && size == size_) return;
  release();
  size_ = size;
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  // 16 bits are plenty over the map's depth range, and half the memory of 24 (stored in 32).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  // -1 matches neither filter state, so setLinear() cannot return early and the new texture gets
  // its filters. A rebuild therefore goes back to linear; for single texels, call setLinear(false)
  // after ensure().
  linear_ = -1;
  setLinear(true);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  // There is no colour attachment, so colour drawing and reading are both switched off.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  checkComplete("shadow");
}

void ShadowTarget::setLinear(bool linear) {
  if (linear_ == int(linear)) return;
  linear_ = int(linear);
  glBindTexture(GL_TEXTURE_2D, depth_);
  const GLint f = linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
}

void ShadowTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
}

void ShadowTarget::release() {
  if (depth_) glDeleteTextures(1, &depth_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  fbo_ = depth_ = 0;
  size_ = 0;
}

}  // namespace sp::gl
