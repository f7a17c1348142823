// Every scene the game registers builds, and every button in it is bound to an operation that
// exists on its target (Button::bind refuses a misspelt one while the scene is built).
#include <gtest/gtest.h>

#include "platform/core/operations.h"
#include "platform/ui/widgets.h"
#include "support/game_fixture.h"

namespace sp::test {
namespace {

class SceneBindings : public GameTest {};

// Returns how many bindings it checked.
int expectBound(const Scene& scene) {
  int checked = 0;
  for (const auto& root : scene.roots())
    for (Button* button : root->getComponentsInChildren<Button>(true))
      for (const ClickAction& a : button->onClick) {
        ++checked;
        const std::string where = scene.name() + " / " + button->object().name() + ": " + a.operation;
        if (a.object) {
          EXPECT_EQ(a.operation, "GameObject.SetActive") << where;
          continue;
        }
        if (a.callback) {  // reaches a component of another scene; named after the operation it runs
          const size_t dot = a.operation.find('.');
          EXPECT_NE(dot, std::string::npos) << where;
          if (dot != std::string::npos) {
            EXPECT_NE(Operations::find(a.operation.substr(0, dot), a.operation.substr(dot + 1)), nullptr) << where;
          }
          continue;
        }
        EXPECT_NE(a.target, nullptr) << where;
        if (!a.target) continue;
        const std::string op = a.operation.substr(a.operation.find('.') + 1);
        EXPECT_EQ(a.operation, std::string(a.target->typeName()) + "." + op) << where;
        EXPECT_NE(Operations::find(a.target->typeName(), op), nullptr) << where;
      }
  return checked;
}

TEST_F(SceneBindings, EverySceneBuildsAndEveryButtonNamesAnOperationOfItsTarget) {
  const std::vector<std::string> names = engine().sceneNames();
  ASSERT_GE(names.size(), 8u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Scene* scene = nullptr;
    ASSERT_NO_THROW(scene = &open(name));
    EXPECT_GT(expectBound(*scene), 0) << "every scene has buttons";
    expectBound(engine().persistentScene());
  }
}

TEST_F(SceneBindings, AMisspeltOperationFailsWhenBound) {
  Scene& scene = open(engine().sceneNames().front());
  Object& o = scene.createObject("Probe");
  auto& button = o.addComponent<Button>();
  EXPECT_THROW(button.bind(button, "NoSuchOperation"), OperationError);
  EXPECT_TRUE(button.onClick.empty());
}

}  // namespace
}  // namespace sp::test
