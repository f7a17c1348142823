/*
 * Runs the render system inside a real engine and looks at what it hands to the renderer. The
 * fixture installs a recording renderer; each test builds a scene, advances some frames and then
 * reads the recorded camera, draw items, light, effects and counters. Resource calls go on to a
 * null renderer, so mesh counts and size checks behave as usual. The record is cleared at the
 * start of each frame, while the upload and present counters run on through the whole test.
 */
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/media/image.h"
#include "platform/render/camera.h"
#include "platform/render/instanced_mesh_renderer.h"
#include "platform/render/light.h"
#include "platform/render/meshes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/overlay_hooks.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_process.h"
#include "platform/render/sky.h"
#include "support/engine_fixture.h"

namespace sp {
namespace {

// Keeps what the render system handed over in the last frame.
class RecordingRenderer final : public Renderer {
 public:
  // Holds its own copy of the draw items, so a test can read them after the frame has ended; of
  // the particles only the number is kept.
  struct Seen {
    bool scene = false;
    CameraView camera;
    bool hasLight = false;
    DirectionalLight light;
    std::vector<DrawItem> items;
    size_t particles = 0;
    PostEffects post;
    QualitySettings quality;
    SkyLook sky;
  };
  Seen seen;
  NullRenderer inner;
  int presented = 0;

  std::string_view backendName() const override { return "recording"; }
  MeshId createMesh(const MeshData& m) override { return inner.createMesh(m); }
  void destroyMesh(MeshId m) override { inner.destroyMesh(m); }
  TextureId createTexture(int w, int h, std::span<const uint8_t> px, TextureOptions o) override {
    ++textureUploads;
    return inner.createTexture(w, h, px, o);
  }
  void updateTexture(TextureId t, int w, int h, std::span<const uint8_t> px) override {
    ++textureUploads;
    inner.updateTexture(t, w, h, px);
  }
  void fillTexture(TextureId t, int w, int h, const std::function<void()>& fill) override {
    ++textureUploads;
    inner.fillTexture(t, w, h, fill);
  }
  void destroyTexture(TextureId t) override { inner.destroyTexture(t); }
  PixelSize textureSize(TextureId t) const override { return inner.textureSize(t); }
  PixelSize drawableSize() const override { return {640, 360}; }
  // Clearing here is what lets a test see that drawScene was not called: scene stays false instead
  // of keeping the last frame's value.
  void beginFrame() override { seen = {}; }
  void drawScene(const SceneFrame& f) override {
    seen.scene = true;
    seen.camera = f.camera;
    seen.hasLight = f.hasLight;
    seen.light = f.light;
    seen.items.assign(f.items.begin(), f.items.end());
    seen.particles = f.particles.size();
    seen.post = f.post;
    seen.quality = f.quality;
    seen.sky = f.sky;
  }
  void drawOverlay(const DrawList2D&) override {}
  RgbaPixels readPixels() override { return inner.readPixels(); }
  void present() override { ++presented; }
  // Counts creations, updates and fills together, so a test sees every upload whichever way it was
  // made.
  int textureUploads = 0;
};

class RenderSystemTest : public test::EngineTest {
 protected:
  RenderSystemTest() {
    auto r = std::make_unique<RecordingRenderer>();
    // Taken before the move: the render system owns the renderer from then on, and this pointer is
    // valid only as long as that system lives.
    rec = r.get();
    engine().addSystem(std::make_unique<RenderSystem>(std::move(r)));
  }
  Camera& camera(Scene& s, const char* name, float depth) {
    Camera& c = s.createObject(name).addComponent<Camera>();
    c.depth = depth;
    return c;
  }
  RecordingRenderer* rec = nullptr;
};

TEST_F(RenderSystemTest, DrawsActiveRenderersWithTheHighestDepthCamera) {
  Scene& s = scene();
  Camera& low = camera(s, "Vehicle Camera", 0);
  Camera& high = camera(s, "Cinematic", 5);
  Camera& other = camera(s, "Second Display", 9);
  // It has the highest depth of the three but belongs to another display, so it must not win over
  // the camera at depth 5.
  other.targetDisplay = 1;
  high.transform().setPosition({1, 2, 3});
  Object& shown = s.createObject("Box");
  shown.transform().setPosition({0, 0, 10});
  shown.addComponent<MeshRenderer>().color = {1, 0, 0, 1};
  // Three ways to be left out or kept: this object is inactive, the next has a disabled component,
  // and the child below is drawn with its parent's offset added.
  s.createObject("Hidden").addComponent<MeshRenderer>();
  s.find("Hidden")->setActive(false);
  s.createObject("Off").addComponent<MeshRenderer>().setEnabled(false);
  Object& parent = s.createObject("Parent");
  parent.transform().setPosition({5, 0, 0});
  Object& child = parent.createChild("Ramp");
  child.transform().setLocalPosition({0, 1, 0});
  child.addComponent<MeshRenderer>().primitive = PrimitiveMesh::Wedge;
  frames(1);

  ASSERT_TRUE(rec->seen.scene);
  EXPECT_EQ(rec->seen.camera.position, Vec3(1, 2, 3));
  ASSERT_EQ(rec->seen.items.size(), 2u);
  // Column 3 of a glm matrix is the translation, so this compares world positions.
  EXPECT_EQ(Vec3(rec->seen.items[0].model[3]), Vec3(0, 0, 10));
  EXPECT_EQ(Vec3(rec->seen.items[1].model[3]), Vec3(5, 1, 0));  // the world transform
  EXPECT_NE(rec->seen.items[0].mesh, rec->seen.items[1].mesh);
  EXPECT_EQ(rec->presented, 1);

  // Deactivating the object, not the component, must also take the camera out of the choice, which
  // leaves the one at depth 0.
  high.object().setActive(false);
  frames(1);
  EXPECT_EQ(Camera::current(), &low);
  // The current camera is chosen by depth, but main() goes by the tag, so it is null until an
  // object carries it.
  EXPECT_EQ(Camera::main(), nullptr);
  low.object().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &low);
  low.setEnabled(false);
  frames(1);
  EXPECT_FALSE(rec->seen.scene);  // no camera: the frame stays black, the interface still draws
  EXPECT_EQ(rec->presented, 3);
}

TEST_F(RenderSystemTest, LightShadowModePostProcessAndQualityReachTheFrame) {
  Scene& s = scene();
  Camera& cam = camera(s, "Main Camera", 0);
  PostProcess& post = cam.object().addComponent<PostProcess>();
  post.effects.bloomIntensity = 0.3f;
  Object& sun = s.createObject("Directional Light");
  // A pitch of 90 degrees turns the forward axis to -y, which the direction check below relies on.
  sun.transform().setEulerAngles({90, 0, 0});  // pointing straight down
  Light& light = sun.addComponent<Light>();
  light.shadows = ShadowMode::Hard;
  setQualityLevel(2);
  frames(1);
  ASSERT_TRUE(rec->seen.hasLight);
  EXPECT_EQ(rec->seen.light.shadows, ShadowMode::Hard);
  EXPECT_NEAR(rec->seen.light.direction.y, -1.0f, 1e-5f);
  EXPECT_TRUE(rec->seen.post.enabled);
  EXPECT_FLOAT_EQ(rec->seen.post.bloomIntensity, 0.3f);
  EXPECT_EQ(rec->seen.quality, qualitySettings(2));

  // Changes the same components after a frame has been drawn, so values kept from the first frame
  // would show up here.
  light.shadows = ShadowMode::None;
  post.setEnabled(false);
  setQualityLevel(0);
  frames(1);
  EXPECT_EQ(rec->seen.light.shadows, ShadowMode::None);
  EXPECT_FALSE(rec->seen.post.enabled);
  EXPECT_EQ(rec->seen.quality, qualitySettings(0));
}

TEST_F(RenderSystemTest, InstancedCopiesAreMadeWhenFirstDrawnAndThinnedByQuality) {
  Scene& s = scene();
  camera(s, "Main Camera", 0);
  Object& city = s.createObject("City");
  city.transform().setPosition({0, -100, 0});
  auto& many = city.addComponent<InstancedMeshRenderer>();
  many.uvMode = UvMode::Facade;
  many.uvScale = 20.0f;
  many.glow = 1.5f;
  // One share per quality level: of 8 copies, 0.25 leaves 2, 0.5 leaves 4 and 1.0 leaves all 8.
  many.density = {0.25f, 0.5f, 1.0f};
  int made = 0;
  many.generate = [&made] {
    ++made;
    std::vector<MeshInstance> copies(8);
    // Each copy's x is its index, so the position of the last item drawn tells which copies were
    // kept.
    for (int i = 0; i < 8; ++i) copies[size_t(i)].model = glm::translate(Mat4(1.0f), {float(i), 0, 0});
    return copies;
  };
  EXPECT_EQ(made, 0);  // nothing drawn yet, nothing made
  s.createObject("Sky").addComponent<Sky>().look.cloudCover = 0.7f;

  struct Case {
    int level;
    size_t drawn;
  };
  for (const Case c : {Case{0, 2}, Case{1, 4}, Case{2, 8}}) {
    setQualityLevel(c.level);
    frames(1);
    ASSERT_EQ(rec->seen.items.size(), c.drawn) << "quality " << c.level;
    const DrawItem& last = rec->seen.items.back();
    // With 4 drawn the last one is at x = 3: thinning keeps the first copies in order, and y =
    // -100 comes from the city object.
    EXPECT_EQ(Vec3(last.model[3]), Vec3(float(c.drawn - 1), -100, 0));  // the object's transform applies
    EXPECT_EQ(last.uvMode, UvMode::Facade);
    EXPECT_FLOAT_EQ(last.glow, 1.5f);
    EXPECT_FALSE(last.castShadows);
  }
  // Three quality levels were drawn from one call to generate, so changing the level must thin the
  // copies already made.
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(rec->seen.sky.enabled);
  EXPECT_FLOAT_EQ(rec->seen.sky.cloudCover, 0.7f);
  s.find("Sky")->setActive(false);
  frames(1);
  EXPECT_FALSE(rec->seen.sky.enabled);  // no sky: the camera's background, no fog
}

TEST_F(RenderSystemTest, LookIsMadeJustBeforeTheFirstDrawAndOnlyOnce) {
  Scene& s = scene();
  camera(s, "Camera", 0);
  auto mesh = std::make_shared<const MeshData>(makeBox());
  Object& car = s.createObject("Car");
  MeshRenderer& r = car.addComponent<MeshRenderer>();
  int made = 0;
  // The callback fills in the renderer it is given, so it has to run before the mesh for that
  // frame is looked up.
  r.makeLook = [&](MeshRenderer& self) {
    ++made;
    self.mesh = mesh;
  };
  car.setActive(false);
  frames(2);
  EXPECT_EQ(made, 0);  // hidden: never drawn, never made
  car.setActive(true);
  frames(3);
  EXPECT_EQ(made, 1);
  ASSERT_EQ(rec->seen.items.size(), 1u);
  EXPECT_EQ(rec->inner.meshCount(), 1u);  // the made mesh, not the box primitive as well
  EXPECT_EQ(r.mesh, mesh);
  // The callback is emptied once it has run, which also releases whatever it had captured.
  EXPECT_FALSE(r.makeLook);
}

TEST_F(RenderSystemTest, SharedMeshesAndPicturesUploadOnceAndAgainOnNewVersion) {
  Scene& s = scene();
  camera(s, "Camera", 0);
  auto mesh = std::make_shared<const MeshData>(makeBox());
  // Four pixels of four bytes, at version 1; the version number, not the pixel content, is what
  // the test changes to ask for a new upload.
  auto picture = std::make_shared<Texture>(Texture{2, 2, std::vector<uint8_t>(16, 200), "checker", 1});
  for (int i = 0; i < 3; ++i) {
    MeshRenderer& r = s.createObject("Crate " + std::to_string(i)).addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.texture = picture;
  }
  frames(2);
  ASSERT_EQ(rec->seen.items.size(), 3u);
  EXPECT_EQ(rec->seen.items[0].mesh, rec->seen.items[2].mesh);
  EXPECT_EQ(rec->seen.items[0].texture, rec->seen.items[2].texture);
  EXPECT_TRUE(bool(rec->seen.items[0].texture));
  // Three renderers over two frames share one upload, because they point to the same texture
  // object.
  EXPECT_EQ(rec->textureUploads, 1);
  // The pixels stay the same; the higher version alone must cause exactly one more upload, not one
  // per renderer.
  picture->version = 2;
  frames(1);
  EXPECT_EQ(rec->textureUploads, 2);
  EXPECT_EQ(rec->inner.meshCount(), 1u);

  for (int i = 0; i < 3; ++i) s.find("Crate " + std::to_string(i))->getComponent<MeshRenderer>()->mesh.reset();
  // Drops the last reference the test holds. Were the render system to keep the mesh alive itself,
  // the count below would be 2, the old mesh plus the box primitive.
  mesh.reset();
  frames(1);
  EXPECT_EQ(rec->inner.meshCount(), 1u);  // the custom mesh went, the box primitive came
}

TEST_F(RenderSystemTest, ParticlesRunOnScaledTime) {
  Scene& s = scene();
  camera(s, "Camera", 0);
  ParticleSystem& p = s.createObject("Sparks").addComponent<ParticleSystem>();
  p.settings.burst = 10;
  p.settings.lifetimeMin = p.settings.lifetimeMax = 0.5f;
  // With equal lifetime limits every spark lives 0.5 s, so a burst within the first 0.1 s is gone
  // after about 0.6 s of scaled time.
  p.settings.duration = 0.1f;
  frames(1);
  EXPECT_TRUE(p.isPlaying());  // played on awake
  EXPECT_EQ(rec->seen.particles, 10u);
  engine().time().timeScale = 0.001f;
  // Two seconds at a scale of 0.001 add only about 2 ms to the sparks' age; on unscaled time they
  // would have died long before.
  seconds(2);
  EXPECT_TRUE(p.isPlaying());  // paused, barely aged
  engine().time().timeScale = 1.0f;
  seconds(1);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(rec->seen.particles, 0u);
  p.play();
  EXPECT_TRUE(p.isPlaying());
  p.stop();
  p.clear();
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(RenderSystemTest, OverlayHooksDrawEveryFrameWithTheScreenSize) {
  scene();
  PixelSize seen;
  int calls = 0;
  // The hook captures locals by reference, so it has to be removed before the test returns.
  const int handle = OverlayHooks::add([&](DrawList2D& list, Fonts& fonts, Renderer&, PixelSize screen) {
    seen = screen;
    ++calls;
    fonts.draw(list, {}, {0, 0, 200, 40}, "Hello");
  });
  frames(2);
  OverlayHooks::remove(handle);
  // One more frame after the removal: calls must stay at 2, and the frame's overlay must hold no
  // vertices left over from the text.
  frames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(seen, (PixelSize{640, 360}));
  EXPECT_EQ(RenderSystem::of(engine())->lastFrame().overlayVertices, 0u);
}

TEST_F(RenderSystemTest, ScreenshotWithoutAPictureIsAClearError) {
  scene();
  RenderSystem* rs = RenderSystem::of(engine());
  ASSERT_NE(rs, nullptr);
  // The recorder passes readPixels on to the null renderer, which has no picture to give, so the
  // failure must reach the caller as an exception.
  EXPECT_THROW(rs->saveScreenshot(engine(), std::filesystem::path(::testing::TempDir()) / "x.png"), std::runtime_error);
}

}  // namespace
}  // namespace sp
