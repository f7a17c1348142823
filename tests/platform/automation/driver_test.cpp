/*
 * Runs scripts of one JSON object per line through AutomationDriver and checks the returned
 * status, the error text and what the script did to the scene. The fixture builds a Counter, a
 * button bound to it and an inactive object, and run() gives each script to a fresh driver. The
 * status is 0 for a script that finished or was asked to stop, 1 for an expectation that does not
 * hold, and 2 for a line that cannot be read or carried out. Waits are checked by counting engine
 * frames, 60 to the second.
 */
#include "platform/automation/driver.h"

#include <sstream>

#include "platform/core/operations.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"

namespace sp {
namespace {

class Counter : public Component {
  SP_COMPONENT(Counter)
 public:
  int value = 0;
  void Add(int n) { value += n; }
  void Greet(std::string who) { Log::info("Hello " + who); }
};
// Makes the two methods reachable by name, as "Counter.Add" and "Counter.Greet"; scripts and
// Button::bind both look them up as text.
SP_OPERATIONS(Counter, Add, Greet);

class DriverTest : public test::EngineTest {
 protected:
  DriverTest() {
    scene([this](Scene& s) {
      Object& o = s.createObject("Root");
      counter_ = &o.addComponent<Counter>();
      Object& b = o.createChild("AddButton");
      // The bound argument is 5, so a press of this button can be told from a direct call with
      // another number.
      b.addComponent<Button>().bind(*counter_, "Add", {5});
      Object& later = o.createChild("Later");
      later.setActive(false);
    });
    frames(1);
  }
  // Both streams are emptied first, so a test that runs several scripts sees the output and errors
  // of the last one only.
  int run(const std::string& script, AutomationDriver::Hooks hooks = {}) {
    out_.str("");
    err_.str("");
    std::istringstream in(script);
    AutomationDriver driver(engine(), out_, std::move(hooks));
    return driver.run(in, err_);
  }
  Counter* counter_ = nullptr;
  std::ostringstream out_, err_;
};

TEST_F(DriverTest, CallsClicksAndSetsThroughTheSameRoutesAsThePlayer) {
  EXPECT_EQ(run(R"({"call": "Counter.Add", "args": [2]}
{"click": "Counter.Add"}
{"tap": "Root/AddButton"}
{"call": "Counter.Greet", "args": ["pilot"]}
{"expect": {"log": "Hello pilot"}}
{"set": {"Coins": 7, "Mode": "Carrier"}}
{"print": "prefs"})"),
            0)
      << err_.str();
  // The call adds 2, then the click and the tap each press the button for 5: 2 + 5 + 5 = 12.
  EXPECT_EQ(counter_->value, 12);
  EXPECT_EQ(out_.str(), R"({"prefs":{"Coins":{"type":"int","value":7},"Mode":{"type":"string","value":"Carrier"}}})"
                        "\n");
}

// Rows of a scrolled list share their path; the first ones may be hidden.
TEST_F(DriverTest, ATapTakesTheActiveObjectWhereSeveralShareItsPath) {
  Object& root = *engine().activeScene()->find("Root");
  for (int i = 0; i < 3; ++i) {
    Object& row = root.createChild("Row");
    // The three buttons add 1, 2 and 3 and only the last row is active, so a result of 3 proves
    // which one was tapped; taking the first match would give 1.
    row.createChild("Add").addComponent<Button>().bind(*counter_, "Add", {i + 1});
    row.setActive(i == 2);
  }
  frames(1);
  EXPECT_EQ(run(R"({"tap": "Root/Row/Add"}
{"expect": {"active": "Root/Row/Add"}})"), 0) << err_.str();
  EXPECT_EQ(counter_->value, 3);
}

TEST_F(DriverTest, ScriptFaultsStopWithStatusTwoAndTheLineNumber) {
  struct Case {
    const char* line;
    const char* message;
  };
  // The upper limits agree with each other: 1000000 s at 60 frames a second is 60000000 frames.
  // The two large Coins values lie beyond 32 bits, and the second beyond signed 64 bits too, so
  // neither may be cut down to an int unnoticed.
  for (const Case& c : {Case{R"({"dance": 1})", "unknown verb"}, Case{R"({"wait": "soon"})", "wait needs"},
                        Case{R"({"wait": 1e20})", "wait needs a number of seconds from 0 to 1000000"},
                        Case{R"({"wait": 1e308})", "from 0 to 1000000"}, Case{R"({"wait": -1})", "from 0 to 1000000"},
                        Case{R"({"frames": 1e10})", "frames needs a whole number from 0 to 60000000"},
                        Case{R"({"frames": 10000000000})", "from 0 to 60000000"},
                        Case{R"({"frames": -1})", "from 0 to 60000000"},
                        Case{R"({"call": "Counter.Nope"})", "unknown operation"},
                        Case{R"({"call": "Counter.Add", "args": ["x"]})", "wrong argument type"},
                        Case{R"({"call": "Counter.Add"})", "expects 1 argument"},
                        Case{R"({"tap": "Root/Missing"})", "no active object"},
                        Case{R"({"click": "Counter.Greet"})", "no active button"}, Case{"not json", "malformed"},
                        Case{R"({"frames": 1, "wait": 1})", "one verb"},
                        Case{R"({"set": {"Coins": 99999999999}})", "must be from -2147483648 to 2147483647"},
                        Case{R"({"set": {"Coins": 18446744073709551615}})", "must be from"},
                        Case{R"({"key": "Escpae"})", "unknown key 'Escpae'"}, Case{R"({"keydown": "up"})", "unknown key"},
                        Case{R"({"keyup": ""})", "unknown key"},
                        Case{R"({"until": {"scene": "X"}, "timeout": -1})", "timeout must be from 0"}}) {
    EXPECT_EQ(run(std::string("{\"frames\": 1}\n") + c.line), 2) << c.line;
    EXPECT_NE(err_.str().find("line 2"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
}

TEST_F(DriverTest, DeeplyNestedLinesAreRefusedBeforeAnythingRecursesThroughThem) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& line : {R"({"expect": )" + deep + "}", R"({"ads": )" + deep + "}"}) {
    EXPECT_EQ(run("{\"frames\": 1}\n" + line), 2);
    EXPECT_TRUE(err_.str().starts_with("script line 2: malformed JSON: ")) << err_.str().substr(0, 200);
    // The message gives the path to the nesting, which is 100000 deep; only the start of the error
    // is printed on failure to keep the log readable.
    EXPECT_NE(err_.str().find("[0][0]: nested deeper than 64 levels"), std::string::npos) << err_.str().substr(0, 200);
  }
}

// A stream whose reading fails after its first line, as when memory runs out.
struct FailingBuffer : std::streambuf {
  std::string first = "{\"frames\": 1}\n";
  bool served = false;
  int_type underflow() override {
    // The standard input functions catch what a buffer throws and set badbit, so a reader that
    // only looks for the end of input would take this for a complete script.
    if (served) throw std::bad_alloc();
    served = true;
    // The get area points straight into first, which therefore has to stay unchanged while the
    // stream reads from it.
    setg(first.data(), first.data(), first.data() + first.size());
    return traits_type::to_int_type(first[0]);
  }
};

TEST_F(DriverTest, AScriptThatCannotBeReadToItsEndIsAnErrorAndAStopRequestEndsItCleanly) {
  FailingBuffer buffer;
  std::istream in(&buffer);
  AutomationDriver driver(engine(), out_, {});
  EXPECT_EQ(driver.run(in, err_), 2);
  EXPECT_NE(err_.str().find("line 2: cannot read the script"), std::string::npos) << err_.str();

  bool stop = false;
  AutomationDriver::Hooks hooks;
  hooks.stopRequested = [&stop] { return stop; };
  AutomationDriver stoppable(engine(), out_, hooks);
  // Stops the 100 s wait after 0.5 s, about 30 frames. The second line has an unknown verb and
  // would turn the status into 2 if it were ever reached.
  counter_->invoke("stop", 0.5f, [&stop] { stop = true; });
  const long before = engine().time().frameCount;
  std::istringstream script("{\"wait\": 100}\n{\"dance\": 1}\n");
  EXPECT_EQ(stoppable.run(script, err_), 0);
  EXPECT_TRUE(stoppable.stopped());
  EXPECT_NEAR(static_cast<double>(engine().time().frameCount - before), 30.0, 1.0);
}

TEST_F(DriverTest, ExpectationsAndUntilFailWithStatusOne) {
  EXPECT_EQ(run(R"({"expect": {"scene": "Elsewhere"}})"), 1);
  EXPECT_NE(err_.str().find("expected \"Elsewhere\""), std::string::npos) << err_.str();
  EXPECT_EQ(run(R"({"expect": {"pref": "Level", "is": 3}})"), 1);

  // until advances frames until the condition holds, and no further.
  Object* later = engine().activeScene()->find("Root/Later");
  // The object appears after 0.5 s, well inside the 2 s timeout, so about 30 frames must pass and
  // not 120.
  counter_->invoke("show", 0.5f, [later] { later->setActive(true); });
  const long before = engine().time().frameCount;
  EXPECT_EQ(run(R"({"until": {"active": "Root/Later"}, "timeout": 2})"), 0) << err_.str();
  EXPECT_NEAR(static_cast<double>(engine().time().frameCount - before), 30.0, 1.0);
  EXPECT_EQ(run(R"({"until": {"scene": "Elsewhere"}, "timeout": 0.5})"), 1);
  EXPECT_NE(err_.str().find("after 0.5"), std::string::npos) << err_.str();
}

// A termination signal mid-script: the script ends there, as if it had ended, with no failure.
TEST_F(DriverTest, AStopRequestEndsTheScriptWhereItIs) {
  AutomationDriver::Hooks hooks;
  const long start = engine().time().frameCount;
  // Counted from start and not from each run: once the first script has used up the 30 frames, the
  // condition stays true and the second script below is stopped as well.
  hooks.stopRequested = [&] { return engine().time().frameCount - start >= 30; };
  EXPECT_EQ(run(R"({"wait": 3600}
{"call": "Counter.Add", "args": [1]})", hooks), 0) << err_.str();
  EXPECT_EQ(engine().time().frameCount - start, 30);
  // The call after the interrupted wait was not made.
  EXPECT_EQ(counter_->value, 0);
  EXPECT_EQ(run(R"({"until": {"scene": "Elsewhere"}, "timeout": 3600})", hooks), 0) << "not a failed expectation";
}

}  // namespace
}  // namespace sp
