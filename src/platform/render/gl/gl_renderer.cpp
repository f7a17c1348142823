#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/render/gl/frame_fence.h"
#include "platform/render/gl/frame_timer.h"
#include "platform/render/gl/overlay_pass.h"
#include "platform/render/gl/post_pass.h"
#include "platform/render/gl/resources.h"
#include "platform/render/gl/scene_pass.h"
#include "platform/render/gl/targets.h"

namespace sp {

GlRenderer::GlRenderer(GlWindow& window)
    : window_(window),
      resources_(std::make_unique<gl::Resources>()),
      overlay_(std::make_unique<gl::OverlayPass>()),
      sceneTarget_(std::make_unique<gl::ColorTarget>()),
      resolveTarget_(std::make_unique<gl::ColorTarget>()),
      frameFence_(std::make_unique<gl::FrameFence>()) {
  if (gl::FrameTimer::supported()) frameTimer_ = std::make_unique<gl::FrameTimer>();
  gl::checkError("renderer start-up");
}

// Defined here because the header only forward-declares the types the unique_ptrs delete.
GlRenderer::~GlRenderer() = default;

std::string GlRenderer::deviceName() const {
  const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return s ? s : "";
}

MeshId GlRenderer::createMesh(const MeshData& mesh) { return resources_->addMesh(mesh); }
void GlRenderer::destroyMesh(MeshId mesh) { resources_->removeMesh(mesh); }

TextureId GlRenderer::createTexture(int width, int height, std::span<const uint8_t> rgba, TextureOptions options) {
  return resources_->addTexture(width, height, rgba, options);
}
void GlRenderer::updateTexture(TextureId texture, int width, int height, std::span<const uint8_t> rgba) {
  resources_->updateTexture(texture, width, height, rgba);
}
void GlRenderer::fillTexture(TextureId texture, int width, int height, const std::function<void()>& fill) {
  resources_->fillTexture(texture, width, height, fill);
}
void GlRenderer::destroyTexture(TextureId texture) { resources_->removeTexture(texture); }

PixelSize GlRenderer::textureSize(TextureId texture) const {
  const gl::Texture* t = resources_->texture(texture);
  // An unknown id gives an empty size.
  return t ? PixelSize{t->width, t->height} : PixelSize{};
}

// The first frame needs only the 2D pass (the splash's card). llvmpipe takes a tenth of a second
// to build the scene's shaders, so the 3D passes follow one a frame from the third (the second
// opens the sound device), or are built at once by the first frame that draws a scene.
void GlRenderer::buildNextPass() {
  if (!scene_)
    scene_ = std::make_unique<gl::ScenePass>();
  else if (!post_)
    post_ = std::make_unique<gl::PostPass>();
}

void GlRenderer::beginFrame() {
  if (framesBegun_++ >= 2) buildNextPass();
  frameSize_ = window_.drawableSize();
  view_ = viewport(frameSize_);
  sceneDrawCalls_ = 0;
  windowCleared_ = false;
  windowTouched_ = false;
  if (frameTimer_) frameTimer_->begin();
}

// The frame before is shown only now, when this one first draws into the window: until then the
// game made this frame's update and its offscreen passes while the rasteriser finished that one
// (a software rasteriser's swap waits for the whole frame and then copies it out).
void GlRenderer::bindWindow() {
  if (!windowTouched_) {
    windowTouched_ = true;
    showPresented();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, frameSize_.width, frameSize_.height);
}

void GlRenderer::showPresented() {
  if (!swapPending_) return;
  swapPending_ = false;
  window_.swap();
  frameFence_->frameSubmitted();
}

// The window starts each frame black, cleared only when something draws into it over what was
// there: a scene's own clear or the composite pass covers all of it, and on llvmpipe a clear
// that nothing needs is a full pass over the window's memory.
void GlRenderer::clearWindowIfPending() {
  bindWindow();
  if (windowCleared_) return;
  windowCleared_ = true;
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Into the window where the scene goes: a scene narrower than the window (letterboxed) leaves
// bars that the window's clear makes black.
void GlRenderer::bindSceneView() {
  if (view_ == Viewport{0, 0, frameSize_.width, frameSize_.height})
    bindWindow();
  else
    clearWindowIfPending();
  glViewport(view_.x, view_.y, view_.width, view_.height);
}

void GlRenderer::drawScene(const SceneFrame& frame) {
  if (view_.width <= 0 || view_.height <= 0) return;
  resources_->setFiltering(frame.quality.trilinear, frame.quality.anisotropy);
  if (!scene_) scene_ = std::make_unique<gl::ScenePass>();
  // The view's aspect, not the scaled image's (rounded) one: the upscale stretches to it.
  scene_->prepare(frame, *resources_, float(view_.width) / float(view_.height));
  // Post-processing and FXAA read the scene's image, with luma in its alpha; a scaled scene is
  // drawn into one too and brought up to its view's size.
  const PixelSize viewSize{view_.width, view_.height};
  const PixelSize sceneSize = scaledSize(viewSize, frame.renderScale);
  const bool scaled = sceneSize != viewSize;
  const bool luma = frame.post.enabled || frame.quality.fxaa;
  const bool offscreen = luma || scaled;
  const bool whole = viewSize == frameSize_;
  if (luma && !post_) post_ = std::make_unique<gl::PostPass>();
  if (offscreen) {
    sceneTarget_->ensure(sceneSize.width, sceneSize.height, true);
    sceneTarget_->bind();
  } else {
    bindSceneView();
  }
  // With luma offscreen, alpha holds each pixel's luma for the anti-aliasing pass (the scene pass
  // writes it too); otherwise alpha stays opaque, or a compositor would show the desktop through
  // the window. Offscreen with luma under a sky, which writes colour and luma wherever no
  // geometry does, only depth needs clearing (otherwise the clear also makes alpha opaque).
  const Color& c = frame.camera.clearColor;
  glClearColor(c.r, c.g, c.b, luma ? std::clamp(0.299f * c.r + 0.587f * c.g + 0.114f * c.b, 0.0f, 1.0f) : 1.0f);
  glDepthMask(GL_TRUE);
  if (!offscreen && !whole) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(view_.x, view_.y, view_.width, view_.height);
  }
  glClear(luma && frame.sky.enabled ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  // A scene over the whole window is drawn over it by this scene, or by the composite pass or
  // upscale below.
  if (whole) windowCleared_ = true;
  if (!luma) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  scene_->draw(frame, *resources_);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  sceneDrawCalls_ += scene_->lastDrawCalls();
  if (!scaled) {
    resolveTarget_->release();
    if (!luma) return;
    bindSceneView();
    post_->run(*sceneTarget_, frame.post, frame.quality, 0, view_);
    return;
  }
  // FXAA and the effects work on the scene's own pixels, then one filtered upscale.
  const gl::ColorTarget* image = sceneTarget_.get();
  if (luma) {
    resolveTarget_->ensure(sceneSize.width, sceneSize.height, false);
    post_->run(*sceneTarget_, frame.post, frame.quality, resolveTarget_->framebuffer(),
               {0, 0, sceneSize.width, sceneSize.height});
    image = resolveTarget_.get();
  }
  bindSceneView();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, image->framebuffer());
  glBlitFramebuffer(0, 0, sceneSize.width, sceneSize.height, view_.x, view_.y, view_.x + view_.width,
                    view_.y + view_.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::drawOverlay(const DrawList2D& list) {
  clearWindowIfPending();
  overlay_->draw(list, *resources_, frameSize_);
  sceneDrawCalls_ += overlay_->lastDrawCalls();
}

int GlRenderer::lastDrawCalls() const { return sceneDrawCalls_; }
bool GlRenderer::lastRemadeShadowCache() const { return scene_ && scene_->lastRemadeShadowCache(); }

RgbaPixels GlRenderer::readPixels() {
  RgbaPixels px;
  px.width = frameSize_.width;
  px.height = frameSize_.height;
  px.data.resize(size_t(px.width) * size_t(px.height) * 4);
  clearWindowIfPending();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, px.width, px.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data.data());
  gl::checkError("readPixels");
  // GL's rows run from the bottom; pictures run from the top.
  const size_t row = size_t(px.width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < px.height / 2; ++y) {
    uint8_t* a = &px.data[size_t(y) * row];
    uint8_t* b = &px.data[size_t(px.height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  for (size_t i = 3; i < px.data.size(); i += 4) px.data[i] = 255;  // the window is opaque
  return px;
}

std::optional<double> GlRenderer::lastGpuFrameMs() const {
  return frameTimer_ ? frameTimer_->lastMs() : std::nullopt;
}

void GlRenderer::present() {
  clearWindowIfPending();
  if (frameTimer_) frameTimer_->end();
  glFlush();  // the rasteriser starts on it now
  swapPending_ = true;
}

}  // namespace sp
