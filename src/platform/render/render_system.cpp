/*
 * Turns the engine's active objects into one frame. draw() walks their components, resolves meshes
 * and textures to ids through the cache, fills items_ and sprites_, and passes the renderer a
 * SceneFrame that only views those lists. The overlay follows on top, with or without a camera.
 * render() and saveScreenshot() share draw() and differ in what happens before present().
 */
#include "platform/render/render_system.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/instanced_mesh_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/overlay_hooks.h"
#include "platform/render/particle_simulation.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_process.h"
#include "platform/render/sky.h"

namespace sp {

// fonts_ and cache_ take *renderer_, not the parameter, which is empty after the move; this relies
// on renderer_ being declared first.
RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer)
    : renderer_(std::move(renderer)), fonts_(std::make_unique<Fonts>(*renderer_)), cache_(*renderer_) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::of(Engine& engine) { return engine.system<RenderSystem>(); }

void RenderSystem::advance(Engine& engine) {
  if (!engine.system<ParticleSimulation>()) ParticleSimulation::step(engine);
}

void RenderSystem::draw(Engine& engine) {
  stats_ = {};
  items_.clear();
  sprites_.clear();
  Camera* camera = Camera::current();
  const Light* light = nullptr;
  const Sky* sky = nullptr;
  const int level = currentQualityLevel();
  const DrawPoses& poses = engine.drawPoses();
  engine.forEachActiveObject([&](Object& o) {
    for (Component* c : o.getComponents<Component>()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
        // The hook is taken out before it is called, so it runs once, and ahead of the lines below
        // so that a mesh, texture or colour it sets already counts in this frame.
        if (r->makeLook) std::exchange(r->makeLook, nullptr)(*r);
        const MeshId mesh = r->mesh ? cache_.meshFor(r->mesh) : cache_.meshFor(r->primitive);
        const TextureId tex = r->texture ? cache_.textureFor(r->texture, r->uvMode != UvMode::Mesh) : TextureId{};
        items_.push_back({mesh, tex, poses.drawnWorld(o), r->color, r->castShadows, r->unlit, r->glow, r->uvMode,
                          r->uvScale, r->isStatic, r->surface});
      } else if (auto* many = dynamic_cast<InstancedMeshRenderer*>(c)) {
        const MeshId mesh = many->mesh ? cache_.meshFor(many->mesh) : cache_.meshFor(many->primitive);
        const TextureId tex =
            many->texture ? cache_.textureFor(many->texture, many->uvMode != UvMode::Mesh) : TextureId{};
        const Mat4 world = poses.drawnWorld(o);
        const size_t count = many->drawnCount(level);
        const std::vector<MeshInstance>& copies = many->instances();
        // A copy's matrix is relative to the object, so it is applied first and the object's drawn
        // pose after it. count has to stay within copies, which is indexed unchecked.
        for (size_t i = 0; i < count; ++i)
          items_.push_back({mesh, tex, world * copies[i].model, copies[i].color, many->castShadows, many->unlit,
                            many->glow, many->uvMode, many->uvScale, many->isStatic, many->surface});
      } else if (const auto* p = dynamic_cast<const ParticleSystem*>(c)) {
        p->emitter().appendSprites(sprites_);
      } else if (const auto* l = dynamic_cast<const Light*>(c); l && !light) {
        light = l;
      } else if (const auto* s = dynamic_cast<const Sky*>(c); s && !sky) {
        sky = s;
      }
    }
  });

  renderer_->beginFrame();
  if (camera) {
    SceneFrame frame;
    frame.camera = camera->view();
    // A camera riding on a moving body (the cinematic ones) goes where the body is drawn.
    const Pose eye = poses.drawnPose(camera->object());
    frame.camera.position = eye.position;
    frame.camera.rotation = eye.rotation;
    frame.hasLight = light != nullptr;
    if (light) frame.light = light->data();
    // Spans into the member lists: neither list may grow before drawScene() returns.
    frame.items = items_;
    frame.particles = sprites_;
    if (const auto* post = camera->getComponent<PostProcess>(); post && post->enabled()) {
      frame.post = post->effects;
      // The component's own enabled state decides, whatever the copied effects say.
      frame.post.enabled = true;
    }
    if (sky) {
      frame.sky = sky->look;
      frame.sky.time = float(engine.time().unscaledTime);
    }
    frame.quality = qualitySettings(level);
    frame.renderScale = renderScale_;
    renderer_->drawScene(frame);
  }
  overlay_.clear();
  OverlayHooks::run(overlay_, *fonts_, *renderer_, renderer_->drawableSize());
  // After the hooks, which are given fonts_ for their text, and before the overlay that shows the
  // glyphs is drawn.
  fonts_->upload();
  renderer_->drawOverlay(overlay_);
  // Kept until after the drawing, since the ids collected above must stay alive until then.
  cache_.releaseUnused();
  stats_ = {camera != nullptr, items_.size(), sprites_.size(), overlay_.vertices().size()};
}

void RenderSystem::render(Engine& engine) {
  draw(engine);
  renderer_->present();
}

void RenderSystem::saveScreenshot(Engine& engine, const std::filesystem::path& file) {
  draw(engine);
  // The pixels are read before present(), as the renderer's call order requires; if this throws,
  // present() is skipped.
  sp::saveScreenshot(*renderer_, file);
  renderer_->present();
}

}  // namespace sp
