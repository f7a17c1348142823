/*
 * Builds a level's data into a tree of scene objects, and its parking bay into a second, separate
 * tree. Loading yields one optional level per number, and an empty one still gives a root object
 * and a default bay, so both trees stay in step with the numbering. Small helpers each make one
 * kind of object: they place it, give it a unit shape scaled to size, then add its collider,
 * trigger or script. Marking still objects static comes last in both builders, because it judges
 * each object by the components it already carries.
 */
#include "levels/level_builder.h"

#include <string>

#include "game/gameplay/Attach.h"
#include "game/gameplay/AttachGrip.h"
#include "game/gameplay/DeathHit.h"
#include "game/gameplay/Detach.h"
#include "game/gameplay/HorizontalMovement.h"
#include "game/gameplay/HorizontalRotation.h"
#include "game/gameplay/HurdleDeath.h"
#include "game/gameplay/Hurdles.h"
#include "game/gameplay/HurdlesMoveStart.h"
#include "game/gameplay/ObjectRotation.h"
#include "game/gameplay/VerticalHardleDeath.h"
#include "game/gameplay/VerticalMovement.h"
#include "game/gameplay/VerticalRotation.h"
#include "game/gameplay/hurdleVerticla.h"
#include "game/gameplay/hurdle_motion.h"
#include "levels/course_holds.h"
#include "levels/course_look.h"
#include "levels/world_textures.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/instanced_mesh_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

using namespace sp;
namespace levels {
namespace {

// The unit wedge of the renderer's ramp mesh: low edge at -z, high edge at +z.
const std::vector<Vec3>& wedgeHull() {
  // Two corners at the low edge and four at the high end: the top slopes from y = -0.5 to 0.5
  // along z. Scaled to a size of {4, 1, 6}, it climbs 1 m over 6 m.
  static const std::vector<Vec3> hull{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f},
                                      {0.5f, -0.5f, 0.5f},   {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
  return hull;
}

// The pose is local to the parent, and the size becomes the object's scale. A child added under
// such an object is therefore stretched by it as well.
void placeVolume(Object& o, const Volume& v) {
  o.transform().setLocalPosition(v.position);
  o.transform().setLocalEulerAngles(v.rotation);
  o.transform().setLocalScale(v.size);
}

// A visible unit shape scaled to the object's size.
void addLook(Object& o, Shape shape, Color color) {
  auto& mesh = o.addComponent<MeshRenderer>();
  mesh.primitive = shape == Shape::Wedge ? PrimitiveMesh::Wedge : PrimitiveMesh::Box;
  mesh.color = color;
}

// A wedge needs its own hull, because a box would also fill the empty space above the slope.
// Neither collider is given a size here: it comes from the object's scale, so it matches what is
// drawn.
void addSolid(Object& o, Shape shape) {
  if (shape == Shape::Wedge) {
    auto& hull = o.addComponent<MeshCollider>();
    hull.vertices = wedgeHull();
    hull.convex = true;
  } else {
    o.addComponent<BoxCollider>();
  }
}

Object& piece(Object& parent, const std::string& name, const Piece& p, bool solid) {
  Object& o = parent.createChild(name);
  placeVolume(o, p.volume);
  addLook(o, p.shape, p.color);
  dressPiece(*o.getComponent<MeshRenderer>(), p);
  if (solid) addSolid(o, p.shape);
  return o;
}

// A trigger volume on the layer the parking ray ignores.
Object& zone(Object& parent, const std::string& name, const Volume& v) {
  Object& o = parent.createChild(name);
  placeVolume(o, v);
  o.setLayer(kZoneLayer);
  o.addComponent<BoxCollider>().isTrigger = true;
  return o;
}

// Drawn only, so nothing that plays changes. In the materials of the rails and the supports, so
// they join those draws; the concrete feet sit in the deck's shadow and cast none of their own.
Object& hold(Object& parent, const std::string& name, const Hold& h) {
  Object& o = parent.createChild(name);
  placeVolume(o, h.volume);
  addLook(o, Shape::Box, h.color);
  auto& look = *o.getComponent<MeshRenderer>();
  look.uvMode = UvMode::Metric;
  if (h.steel) {
    look.texture = worldTextures().metal;
    look.uvScale = kMetalRepeat;
  } else {
    look.texture = worldTextures().concrete;
    look.uvScale = kConcreteRepeat;
    look.castShadows = false;
  }
  return o;
}

// A new MotionKind needs its own case here, since the pointer is used right after the switch.
HurdleMotion& addMotion(Object& mover, const Motion& m) {
  HurdleMotion* motion = nullptr;
  switch (m.kind) {
    case MotionKind::HorizontalMovement: motion = &mover.addComponent<HorizontalMovement>(); break;
    case MotionKind::HorizontalRotation: motion = &mover.addComponent<HorizontalRotation>(); break;
    case MotionKind::VerticalMovement: motion = &mover.addComponent<VerticalMovement>(); break;
    case MotionKind::VerticalRotation: motion = &mover.addComponent<VerticalRotation>(); break;
  }
  static const char* const kAxes[] = {"x", "y", "z"};
  // The enum's value is the index into the table, so the two must keep the same order.
  motion->axis = kAxes[static_cast<int>(m.axis)];
  motion->value = m.value;
  motion->time = m.time;
  motion->delay = m.delay;
  motion->easeType = m.ease;
  return *motion;
}

bool horizontal(MotionKind k) {
  return k == MotionKind::HorizontalMovement || k == MotionKind::HorizontalRotation;
}

// Three nested objects share the work: the pivot holds the authored pose, the mover is what the
// motion drives, and the body holds offset and size. A box offset by 3 m thus swings round the
// pivot on a 3 m radius when the mover turns. Only the body is scaled, so the rod beside it keeps
// its own size.
void hurdle(Object& hurdles, Object& zones, const Level& level, const Hurdle& h, int index, const Prefab& crashEffect) {
  const std::string name = "Hurdle " + std::to_string(index);
  Object& pivot = hurdles.createChild(name);
  pivot.transform().setLocalPosition(h.pivot);
  pivot.transform().setLocalEulerAngles(h.rotation);
  Object& mover = pivot.createChild("Mover");
  mover.addComponent<Rigidbody>().setKinematic(true);
  HurdleMotion& motion = addMotion(mover, h.motion);
  if (h.deadly) {
    // The two components are different types, so the cast gives both branches the common base
    // through which the effect is set.
    HurdleHit& hit = horizontal(h.motion.kind) ? static_cast<HurdleHit&>(mover.addComponent<HurdleDeath>())
                                               : mover.addComponent<VerticalHardleDeath>();
    hit.Effect = crashEffect;
  }
  Object& body = mover.createChild("Body");
  body.transform().setLocalPosition(h.offset);
  body.transform().setLocalScale(h.size);
  addLook(body, Shape::Box, h.color);
  dressHurdle(*body.getComponent<MeshRenderer>());
  body.addComponent<BoxCollider>();
  if (auto rod = hurdleRod(level, h)) hold(mover, "Rod", *rod);

  if (h.startZone) {
    // The motion begins switched off, and the zone's script is handed the mover it belongs to. The
    // zone hangs under the level's zones rather than the hurdle, so it stays put while the hurdle
    // moves.
    motion.setEnabled(false);
    Object& start = zone(zones, name + " Start", *h.startZone);
    if (h.motion.kind == MotionKind::HorizontalMovement)
      start.addComponent<Hurdles>().Hurdle = &mover;
    else
      start.addComponent<hurdleVerticla>().Hurdle = &mover;
  }
}

Object& line(Object& parent, const std::string& name, Vec3 position, Vec3 size, float yaw, Color color) {
  Object& o = parent.createChild(name);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
  o.transform().setLocalScale(size);
  auto& mesh = o.addComponent<MeshRenderer>();
  mesh.color = color;
  mesh.castShadows = false;
  mesh.unlit = true;
  return o;
}

// Whatever no body carries and no script turns stays where it was built, so its shadow is cached.
void markStatic(Object& o) {
  // Returning here skips the whole subtree, because children travel with a moving parent. A
  // hurdle's pivot is marked static, but its mover, body and rod are not.
  if (o.getComponent<Rigidbody>() || o.getComponent<HurdleMotion>() || o.getComponent<ObjectRotation>()) return;
  for (auto* look : o.getComponents<MeshRenderer>()) look->isStatic = true;
  for (auto* looks : o.getComponents<InstancedMeshRenderer>()) looks->isStatic = true;
  for (const auto& child : o.children()) markStatic(*child);
}

}  // namespace

std::vector<std::optional<Level>> loadLevels() {
  std::vector<std::optional<Level>> out;
  for (int n = 1; n <= kLevelCount; ++n) {
    try {
      // The list index is the level number minus one, so a failed level must still add an entry.
      // Only format errors are caught; any other exception leaves the function.
      out.push_back(loadLevel(levelFile(n)));
    } catch (const LevelFormatError& e) {
      Log::error(std::string("LevelBuilder: ") + e.what());
      out.push_back(std::nullopt);
    }
  }
  return out;
}

Object& buildLevel(Object& parent, const std::optional<Level>& level, int number, const Prefab& crashEffect) {
  Object& root = parent.createChild("Level " + std::to_string(number));
  // Switched off before any child exists, so nothing is ever added under an active root.
  root.setActive(false);
  if (!level) return root;
  Object& pieces = root.createChild("Pieces");
  for (size_t i = 0; i < level->pieces.size(); ++i)
    piece(pieces, "Piece " + std::to_string(i), level->pieces[i], true);

  Object& hurdles = root.createChild("Hurdles");
  Object& zones = root.createChild("Zones");
  for (size_t i = 0; i < level->hurdles.size(); ++i) hurdle(hurdles, zones, *level, level->hurdles[i], static_cast<int>(i), crashEffect);
  for (size_t i = 0; i < level->deathZones.size(); ++i)
    zone(zones, "Death " + std::to_string(i), level->deathZones[i]).addComponent<DeathHit>();
  for (size_t i = 0; i < level->startZones.size(); ++i)
    zone(zones, "Start " + std::to_string(i), level->startZones[i]).addComponent<HurdlesMoveStart>();
  for (size_t i = 0; i < level->releaseZones.size(); ++i)
    zone(zones, "Release " + std::to_string(i), level->releaseZones[i]).addComponent<Detach>();
  for (size_t i = 0; i < level->landingZones.size(); ++i) {
    Object& z = zone(zones, "Landing " + std::to_string(i), level->landingZones[i].volume);
    if (level->landingZones[i].gripOnly)
      z.addComponent<AttachGrip>();
    else
      z.addComponent<Attach>();
  }

  Object& decorations = root.createChild("Decorations");
  for (size_t i = 0; i < level->decorations.size(); ++i) {
    const Decoration& d = level->decorations[i];
    // The support is stretched before it is built, so a solid one gets a collider of the full
    // height too.
    const Piece look = isSupport(d) ? supportToGround(d.piece) : d.piece;
    Object& o = piece(decorations, "Decoration " + std::to_string(i), look, d.solid);
    if (isCloud(d)) cloudPuffs(o);
    // Whatever is added below this line reaches spinning decorations only.
    if (!d.spin) continue;
    auto& spin = o.addComponent<ObjectRotation>();
    spin.speed = d.spin->speed;
    spin.x = d.spin->x;
    spin.y = d.spin->y;
    spin.z = d.spin->z;
  }
  Object& holds = root.createChild("Holds");
  const std::vector<Hold> all = courseHolds(*level);
  for (size_t i = 0; i < all.size(); ++i) hold(holds, "Hold " + std::to_string(i), all[i]);
  addScenery(root, *level, number);
  // Must follow every step that adds objects or components: later objects would stay unmarked, and
  // a script added later would turn something already marked static.
  markStatic(root);
  return root;
}

Object& buildParkingPoint(Object& holder, const std::optional<Level>& level, int number) {
  // A missing level gets the default bay, 3.4 by 6 m at the holder's origin. The size is a Vec2,
  // so its y is the length and goes to z below.
  const Parking p = level ? level->parking : Parking{};
  Object& root = holder.createChild("Parking " + std::to_string(number));
  root.transform().setLocalPosition(p.position);
  root.transform().setLocalEulerAngles({0.0f, p.yaw, 0.0f});

  // The slab's top is 2 cm above the road, so the parking ray meets it before the road below.
  constexpr float kThickness = 0.1f;
  Object& spot = root.createChild("Spot");
  spot.setTag("Parking");
  // The centre lies at 0.02 - 0.05 = -0.03, so the slab reaches from 8 cm below the road to 2 cm
  // above it.
  spot.transform().setLocalPosition({0.0f, 0.02f - kThickness / 2.0f, 0.0f});
  spot.transform().setLocalScale({p.size.x, kThickness, p.size.y});
  // A coat of its own colour, so the bay stands out from the deck around it.
  addLook(spot, Shape::Box, Color::rgb(0x2f7048));
  auto& slab = *spot.getComponent<MeshRenderer>();
  slab.texture = worldTextures().bay;
  slab.uvMode = UvMode::Metric;
  slab.uvScale = kBayRepeat;
  spot.addComponent<BoxCollider>();

  constexpr float kLine = 0.15f;
  // Strips are 1 cm thick and centred here, so they fill 0.03 to 0.04, clear of the slab's top at
  // 0.02. At equal heights the two surfaces would flicker.
  constexpr float kPaint = 0.035f;  // height of the paint above the road
  const float w = p.size.x, l = p.size.y;
  Object& paint = root.createChild("Marking");
  // Each strip is moved in by half its width, so its outer edge lies on the bay's edge: for a
  // width of 3.4 the centre is at -1.625 and the edge at -1.7.
  line(paint, "Left", {-w / 2 + kLine / 2, kPaint, 0}, {kLine, 0.01f, l}, 0, p.marking);
  line(paint, "Right", {w / 2 - kLine / 2, kPaint, 0}, {kLine, 0.01f, l}, 0, p.marking);
  line(paint, "Back", {0, kPaint, -l / 2 + kLine / 2}, {w, 0.01f, kLine}, 0, p.marking);
  line(paint, "Front", {0, kPaint, l / 2 - kLine / 2}, {w, 0.01f, kLine}, 0, p.marking);
  // The arrow along the way the vehicle must face: a shaft and a chevron whose tip is at +z.
  const float shaft = l * 0.45f;
  const float arm = w * 0.35f;
  const float tip = shaft / 2.0f;
  // Half an arm's length projected on x and z at 45 degrees (0.7071 is its sine and cosine).
  // Setting each arm's centre back by this much makes both end at the tip. In the default bay the
  // shaft is 2.7, the tip 1.35, the arm 1.19 and this 0.42, so the left arm is centred at x =
  // -0.42, z = 0.93 and runs from (-0.84, 0.51) to (0, 1.35).
  const float half = arm * 0.5f * 0.7071f;
  line(paint, "Shaft", {0, kPaint, 0}, {kLine * 1.5f, 0.01f, shaft}, 0, p.marking);
  line(paint, "HeadLeft", {-half, kPaint, tip - half}, {kLine * 1.5f, 0.01f, arm}, 45.0f, p.marking);
  line(paint, "HeadRight", {half, kPaint, tip - half}, {kLine * 1.5f, 0.01f, arm}, -45.0f, p.marking);
  addParkingSign(paint, p.size, p.marking);
  markStatic(root);
  return root;
}

}  // namespace levels
