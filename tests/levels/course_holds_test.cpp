// Nothing of a course hangs in the air: every drawn box is joined, box by touching box, to the
// ground far below, whichever pose its hurdle is in; and nothing drawn only for the look stands
// where cars drive, where it could be driven through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/instanced_mesh_renderer.h"
#include "levels/course_look.h"
#include "levels/level_builder.h"
#include "support/engine_fixture.h"

namespace levels {
namespace {

using sp::Mat4;
using sp::Quat;
using sp::Vec3;

struct Box {
  Vec3 centre{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 half{0.5f};
};

struct Drawn {
  Box box;
  std::string name;
};

Box fromModel(const Mat4& m) {
  const Vec3 scale{glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
  const glm::mat3 turn(Vec3(m[0]) / scale.x, Vec3(m[1]) / scale.y, Vec3(m[2]) / scale.z);
  return {Vec3(m[3]), glm::quat_cast(turn), scale / 2.0f};
}

std::string path(const sp::Object& o) { return o.parent() ? path(*o.parent()) + "/" + o.name() : o.name(); }

// Every box drawn under `o`, but the city (it stands on the ground) and the clouds (sky).
void collect(const sp::Object& o, std::vector<Drawn>& out) {
  if (o.name() == "City" || o.name() == "Ground") return;
  if (auto* mesh = o.getComponent<sp::MeshRenderer>(); mesh && mesh->enabled())
    out.push_back({fromModel(o.transform().localToWorld()), path(o)});
  if (auto* many = o.getComponent<sp::InstancedMeshRenderer>(); many && many->primitive == sp::PrimitiveMesh::Box) {
    int i = 0;
    for (const sp::MeshInstance& m : many->instances())
      out.push_back({fromModel(o.transform().localToWorld() * m.model), path(o) + " #" + std::to_string(i++)});
  }
  for (const auto& child : o.children()) collect(*child, out);
}

float bottom(const Box& b) {
  float low = 1e9f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
    low = std::min(low, (b.centre + b.rotation * (sign * b.half)).y);
  }
  return low;
}

// Separating axes: the boxes touch or overlap unless some axis parts them by more than `gap`.
bool touch(const Box& a, const Box& b, float gap = 0.02f) {
  const glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
  std::vector<Vec3> axes;
  for (int i = 0; i < 3; ++i) {
    axes.push_back(ra[i]);
    axes.push_back(rb[i]);
    for (int j = 0; j < 3; ++j) axes.push_back(glm::cross(ra[i], rb[j]));
  }
  const Vec3 d = b.centre - a.centre;
  for (Vec3 axis : axes) {
    if (glm::length(axis) < 1e-4f) continue;
    axis = glm::normalize(axis);
    float reach = 0.0f;
    for (int i = 0; i < 3; ++i)
      reach += a.half[i] * std::abs(glm::dot(ra[i], axis)) + b.half[i] * std::abs(glm::dot(rb[i], axis));
    if (std::abs(glm::dot(d, axis)) > reach + gap) return false;
  }
  return true;
}

// Which of `boxes` a chain of touching boxes joins to the ground or to one of `held`.
std::vector<bool> heldUp(const std::vector<Drawn>& boxes, const std::vector<Drawn>& held) {
  std::vector<bool> up(boxes.size(), false);
  std::vector<size_t> todo;
  for (size_t i = 0; i < boxes.size(); ++i) {
    bool base = bottom(boxes[i].box) <= kGroundLevel + 0.05f;
    for (size_t j = 0; j < held.size() && !base; ++j) base = touch(boxes[i].box, held[j].box);
    if (base) {
      up[i] = true;
      todo.push_back(i);
    }
  }
  while (!todo.empty()) {
    const size_t i = todo.back();
    todo.pop_back();
    for (size_t j = 0; j < boxes.size(); ++j)
      if (!up[j] && touch(boxes[i].box, boxes[j].box)) {
        up[j] = true;
        todo.push_back(j);
      }
  }
  return up;
}

class CourseHolds : public sp::test::EngineTest {
 protected:
  sp::Object& build(const Level& level, int n) {
    sp::Object& levels = scene().createObject("Levels");
    sp::Object& root = buildLevel(levels, level, n, sp::Prefab{});
    buildParkingPoint(root, level, n);
    return root;
  }
};

TEST_F(CourseHolds, EveryDrawnPartIsHeldFromTheGroundInEveryPoseOfItsHurdle) {
  const auto all = loadLevels();
  for (int n = 1; n <= kLevelCount; ++n) {
    ASSERT_TRUE(all[size_t(n - 1)]) << n;
    const Level& level = *all[size_t(n - 1)];
    sp::Object& root = build(level, n);
    sp::Object* hurdles = root.find("Hurdles");
    ASSERT_NE(hurdles, nullptr);
    // Everything but the hurdles' moving parts stands still: it must be held as built.
    std::vector<sp::Object*> movers;
    for (const auto& h : hurdles->children()) {
      movers.push_back(h->find("Mover"));
      movers.back()->setActive(false);
    }
    std::vector<Drawn> still;
    for (const auto& child : root.children())
      if (child.get() != hurdles) collect(*child, still);
    const std::vector<bool> up = heldUp(still, {});
    std::vector<Drawn> held;
    for (size_t i = 0; i < still.size(); ++i) {
      EXPECT_TRUE(up[i]) << "level " << n << ": " << still[i].name << " hangs in the air";
      if (up[i]) held.push_back(still[i]);
    }
    // Each hurdle, along the whole of its motion, hangs on or stands on what holds still.
    for (size_t k = 0; k < level.hurdles.size(); ++k) {
      const Motion& m = level.hurdles[k].motion;
      const int axis = static_cast<int>(m.axis);
      for (float f : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        Vec3 at{0.0f}, turn{0.0f};
        (m.kind == MotionKind::HorizontalRotation ? turn : at)[axis] = f * m.value;
        movers[k]->transform().setLocalPosition(at);
        movers[k]->transform().setLocalEulerAngles(turn);
        std::vector<Drawn> moving;
        collect(*movers[k], moving);
        ASSERT_FALSE(moving.empty());
        const std::vector<bool> on = heldUp(moving, held);
        for (size_t i = 0; i < moving.size(); ++i)
          EXPECT_TRUE(on[i]) << "level " << n << ": " << moving[i].name << " at " << f << " of its motion hangs in the air";
      }
    }
  }
}

TEST_F(CourseHolds, NothingDrawnOnlyStandsWhereCarsDrive) {
  // The tallest vehicle is 2.55 m; a car on the road's edge overhangs it a little.
  constexpr float kHeadroom = 3.5f, kOverhang = 0.15f;
  const auto all = loadLevels();
  for (int n = 1; n <= kLevelCount; ++n) {
    const Level& level = *all[size_t(n - 1)];
    sp::Object& root = build(level, n);
    std::vector<Drawn> looks;
    for (const char* part : {"Holds", "Scenery", "Decorations"})
      if (const sp::Object* o = root.find(part)) collect(*o, looks);
    for (size_t i = 0; i < level.decorations.size(); ++i) {
      const Decoration& d = level.decorations[i];
      if (isCloud(d)) looks.push_back({Box{d.piece.volume.position, Quat(1, 0, 0, 0), d.piece.volume.size / 2.0f}, "cloud " + std::to_string(i)});
      if (d.spin)  // whichever way it has turned
        looks.push_back({Box{d.piece.volume.position, Quat(1, 0, 0, 0), Vec3(glm::length(d.piece.volume.size) / 2)},
                         "spinner " + std::to_string(i)});
    }
    for (const Piece& p : level.pieces) {
      const PieceLook look = pieceLook(p);
      if (look != PieceLook::Road && look != PieceLook::Platform && look != PieceLook::Ramp) continue;
      const Volume& v = p.volume;
      // From the deck's top, or a ramp's underside (its top slopes), up to the headroom.
      const float from = look == PieceLook::Ramp ? 0.05f : v.size.y + 0.02f, to = v.size.y + kHeadroom;
      // A car overhangs a road's sides; its ends meet the next piece. A platform has only sides.
      const bool acrossX = look == PieceLook::Platform || v.size.x <= v.size.z;
      const bool acrossZ = look == PieceLook::Platform || v.size.z <= v.size.x;
      Box road{v.position, sp::quatFromEuler(v.rotation),
               v.size / 2.0f + Vec3(acrossX ? kOverhang : 0.0f, 0.0f, acrossZ ? kOverhang : 0.0f)};
      road.half.y = (to - from) / 2;
      road.centre += road.rotation * Vec3(0.0f, (from + to) / 2 - v.size.y / 2, 0.0f);
      for (const Drawn& d : looks)
        EXPECT_FALSE(touch(road, d.box, -0.01f))
            << "level " << n << ": " << d.name << " at " << d.box.centre.x << ", " << d.box.centre.y << ", "
            << d.box.centre.z << " stands over the road at " << v.position.x << ", " << v.position.z;
    }
  }
}

}  // namespace
}  // namespace levels
