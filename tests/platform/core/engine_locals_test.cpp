// A module's state kept by the engine: one per type and engine, made on first use, still there
// while the engine's scenes and systems are torn down, gone with the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sp {
namespace {

struct Registry {
  std::vector<Component*> live;
};
struct Counter {
  int value = 0;
};

class Registered : public Component {
  SP_COMPONENT(Registered)
 protected:
  void onEnable() override { Engine::current().local<Registry>().live.push_back(this); }
  void onDisable() override { std::erase(Engine::current().local<Registry>().live, this); }
};

// Leaves its registry on the way out, as a component does.
struct Leaving : System {
  explicit Leaving(Engine& e) { ++e.local<Counter>().value; }
  ~Leaving() override { --Engine::current().local<Counter>().value; }
};

TEST(EngineLocals, OnePerTypeAndEngineAndAFreshEngineStartsFromDefaults) {
  Log::setEchoToStderr(false);
  {
    Engine engine;
    engine.local<Counter>().value = 3;
    EXPECT_EQ(&engine.local<Counter>(), &engine.local<Counter>());
    EXPECT_NE(static_cast<void*>(&engine.local<Counter>()), static_cast<void*>(&engine.local<Registry>()));
    EXPECT_EQ(engine.local<Counter>().value, 3);
  }
  Engine fresh;
  EXPECT_EQ(fresh.local<Counter>().value, 0);
}

TEST(EngineLocals, OutliveTheScenesAndSystemsEvenWhenANewerEngineIsCurrent) {
  Log::setEchoToStderr(false);
  auto older = std::make_unique<Engine>();
  older->addSystem(std::make_unique<Leaving>(*older));
  older->registerScene("Test", [](Scene& s) {
    s.createObject("A").addComponent<Registered>();
    s.createObject("B").addComponent<Registered>();
  });
  older->loadSceneNow("Test");
  older->step(1.0f / 60.0f);
  ASSERT_EQ(older->local<Registry>().live.size(), 2u);

  Engine newer;
  newer.registerScene("Test", [](Scene& s) { s.createObject("C").addComponent<Registered>(); });
  newer.loadSceneNow("Test");
  newer.step(1.0f / 60.0f);
  newer.local<Counter>().value = 7;
  older.reset();  // its components and system leave its own registries, not the newer engine's
  EXPECT_EQ(newer.local<Registry>().live.size(), 1u);
  EXPECT_EQ(newer.local<Counter>().value, 7);
  EXPECT_EQ(&Engine::current(), &newer);
}

}  // namespace
}  // namespace sp
