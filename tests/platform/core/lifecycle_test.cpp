/*
 * Follows components from creation to destruction by having a Probe write each hook it receives,
 * with its name, into a shared list. The tests build a small scene, run frames and compare the
 * list, which shows both the order of hooks and whether they come at once or wait for a frame. The
 * rest check object lookups and that a change of parent keeps an object's place in the world.
 */
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace sp {
namespace {

std::vector<std::string> gEvents;

class Probe : public Component {
  SP_COMPONENT(Probe)
 public:
  explicit Probe(std::string n) : name(std::move(n)) {}
  std::string name;
  int updates = 0;

 protected:
  void awake() override { gEvents.push_back(name + ".awake"); }
  void onEnable() override { gEvents.push_back(name + ".enable"); }
  void start() override { gEvents.push_back(name + ".start"); }
  void update() override {
    // Logs the first update alone, so tests may run several frames without filling the list; the
    // counter keeps the full number.
    if (updates++ == 0) gEvents.push_back(name + ".update");
  }
  void onDisable() override { gEvents.push_back(name + ".disable"); }
  void onDestroy() override { gEvents.push_back(name + ".destroy"); }
};

class LifecycleTest : public test::EngineTest {
 protected:
  // The list is global and outlives a test, so events from an earlier one must be dropped here.
  void SetUp() override { gEvents.clear(); }
};

TEST_F(LifecycleTest, EveryComponentIsCreatedBeforeAnyStartsAndStartsBeforeItsFirstUpdate) {
  scene([](Scene& s) {
    s.createObject("A").addComponent<Probe>("a");
    Object& b = s.createObject("B");
    b.addComponent<Probe>("b");
    b.createChild("C").addComponent<Probe>("c");
  });
  frames(1);
  // Awake and enable come in pairs, object by object with parents before children; start and
  // update then each go through all three components in turn.
  const std::vector<std::string> expected{"a.awake", "a.enable", "b.awake", "b.enable", "c.awake", "c.enable",
                                          "a.start", "b.start",  "c.start", "a.update", "b.update", "c.update"};
  EXPECT_EQ(gEvents, expected);
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedWhenItFirstBecomesActive) {
  Object* hidden = nullptr;
  scene([&](Scene& s) {
    hidden = &s.createObject("Hidden");
    hidden->addComponent<Probe>("h");
    // Switched off while the scene is still being built, before a frame could create the
    // component, so the three frames below must log nothing.
    hidden->setActive(false);
  });
  frames(3);
  EXPECT_TRUE(gEvents.empty());
  hidden->setActive(true);
  frames(1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"h.awake", "h.enable", "h.start", "h.update"}));
  gEvents.clear();
  hidden->setActive(false);
  // No frame runs between setActive and this check: disabling takes effect at once, while creation
  // above needed a frame.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"h.disable"}));
  const int updates = hidden->getComponent<Probe>()->updates;
  frames(2);
  // Compares the counter, because the list would not show a second or later update.
  EXPECT_EQ(hidden->getComponent<Probe>()->updates, updates);
}

TEST_F(LifecycleTest, DeactivatingAParentDeactivatesChildrenInHierarchyOnly) {
  Object* parent = nullptr;
  scene([&](Scene& s) {
    parent = &s.createObject("P");
    parent->createChild("Child").addComponent<Probe>("c");
  });
  frames(1);
  Object* child = parent->find("Child");
  parent->setActive(false);
  // The child keeps its own flag and is inactive only through its parent. That is why switching
  // the parent back on restores it without touching the child.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(child->getComponent<Probe>()->isActiveAndEnabled());
  // The search by type passes over components on inactive objects, so a null result doesn't mean
  // that none exist.
  EXPECT_EQ(engine().findObjectOfType<Probe>(), nullptr);
  parent->setActive(true);
  EXPECT_EQ(engine().findObjectOfType<Probe>(), child->getComponent<Probe>());
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrame) {
  Object* obj = nullptr;
  scene([&](Scene& s) {
    obj = &s.createObject("X");
    obj->addComponent<Probe>("x");
  });
  frames(1);
  gEvents.clear();
  // Marks the object and leaves it in memory until the frame ends. The hooks run then, disable
  // before destroy.
  engine().destroy(*obj);
  EXPECT_TRUE(gEvents.empty());
  EXPECT_EQ(engine().findObject("X"), nullptr);  // already invisible to lookups
  frames(1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"x.disable", "x.destroy"}));
  EXPECT_TRUE(engine().activeScene()->roots().empty());
}

TEST_F(LifecycleTest, LookupsFindComponentsOnChildrenAncestorsAndByTypeName) {
  scene([](Scene& s) {
    Object& root = s.createObject("Root");
    Object& mid = root.createChild("Mid");
    mid.createChild("Leaf").addComponent<Probe>("leaf");
    root.addComponent<Probe>("root");
  });
  frames(1);
  Object* leaf = engine().findObject("Root/Mid/Leaf");
  ASSERT_NE(leaf, nullptr);
  // The search upwards starts at the object itself, so the leaf finds its own Probe. Its parent
  // Mid has none and goes on to Root.
  EXPECT_EQ(leaf->getComponentInParent<Probe>()->name, "leaf");
  EXPECT_EQ(leaf->parent()->getComponentInParent<Probe>()->name, "root");
  EXPECT_EQ(engine().findObject("Root")->getComponentsInChildren<Probe>().size(), 2u);
  // The lookup by type name returns Root's Probe although Leaf's was added first: the place in the
  // hierarchy decides, not the order of adding.
  EXPECT_EQ(engine().findComponent("Probe"), engine().findObject("Root")->getComponent<Probe>());
}

TEST_F(LifecycleTest, WorldPoseSurvivesReparenting) {
  scene([](Scene& s) {
    Object& a = s.createObject("A");
    a.transform().setLocalPosition({10, 0, 0});
    a.transform().setLocalEulerAngles({0, 90, 0});
    s.createObject("B").transform().setLocalPosition({10, 0, 5});
  });
  Object* a = engine().findObject("A");
  Object* b = engine().findObject("B");
  b->setParent(a);
  EXPECT_NEAR(glm::distance(b->transform().position(), Vec3(10, 0, 5)), 0.0f, 1e-4f);
  // B lies 5 along world +Z from A. A's yaw of 90 degrees turns its own +X to world -Z, so the
  // same offset reads (-5, 0, 0) in A's space.
  EXPECT_NEAR(glm::distance(b->transform().localPosition(), Vec3(-5, 0, 0)), 0.0f, 1e-4f);
  // Positive yaw turns forward (+Z) towards right (+X).
  EXPECT_NEAR(glm::distance(a->transform().forward(), kRight), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace sp
