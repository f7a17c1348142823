// SP_OPERATIONS registers each member under its own name: plain members take their arguments
// from the call, a member returning a routine starts it on the component under that name.
#include "platform/core/operations.h"

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "support/engine_fixture.h"

namespace sp::test {
namespace {

class Panel : public Component {
  SP_COMPONENT(Panel)
 public:
  std::vector<std::string> seen;
  void Show(std::string what, int times) {
    // A count of zero or less adds nothing; "menu" with 2 adds two entries.
    for (int i = 0; i < times; ++i) seen.push_back(what);
  }
  void Hide() { seen.push_back("hidden"); }
  // Leaves one entry on each side of a one-second wait, so a test can tell a routine that was
  // started from one that was resumed.
  Routine Blink() {
    seen.push_back("blink");
    co_await WaitForSeconds{1.0f};
    seen.push_back("blinked");
  }
};

SP_OPERATIONS(Panel, Show, Hide, Blink);

class OperationsTest : public EngineTest {};

TEST_F(OperationsTest, MembersAreRegisteredUnderTheirOwnNamesAndCalledWithTheirArguments) {
  // The names come back in alphabetical order, not in the order given to SP_OPERATIONS.
  EXPECT_EQ(Operations::names("Panel"), (std::vector<std::string>{"Blink", "Hide", "Show"}));
  Panel& panel = scene().createObject("Panel").addComponent<Panel>();
  frames(1);
  Operations::call(panel, "Show", {std::string("menu"), 2});
  Operations::call(panel, "Hide", {});
  EXPECT_EQ(panel.seen, (std::vector<std::string>{"menu", "menu", "hidden"}));
  // The argument count has to match exactly: one too few, one too many and an unknown name each
  // throw OperationError instead of being ignored.
  EXPECT_THROW(Operations::call(panel, "Show", {std::string("menu")}), OperationError);
  EXPECT_THROW(Operations::call(panel, "Hide", {1}), OperationError);
  EXPECT_THROW(Operations::call(panel, "Missing", {}), OperationError);
}

TEST_F(OperationsTest, ARoutineMemberRunsOnTheComponent) {
  Panel& panel = scene().createObject("Panel").addComponent<Panel>();
  frames(1);
  Operations::call(panel, "Blink", {});
  // The call itself runs the routine up to its first wait, so "blink" is there before another
  // frame passes.
  EXPECT_EQ(panel.seen, (std::vector<std::string>{"blink"}));
  // 1.2 s is comfortably past the one-second wait.
  seconds(1.2);
  EXPECT_EQ(panel.seen, (std::vector<std::string>{"blink", "blinked"}));
  // Starting a routine goes through the same argument check as a plain call.
  EXPECT_THROW(Operations::call(panel, "Blink", {true}), OperationError);
}

}  // namespace
}  // namespace sp::test
