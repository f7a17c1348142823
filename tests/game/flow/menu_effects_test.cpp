// The menus' motion: the typing routine's character timing, the breathing pulse, the periodic
// pop and the main menu's entrance sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/BubbleFast.h"
#include "game/flow/MainMenuAnimationHolder.h"
#include "game/flow/Typing.h"
#include "game/flow/UIBubbleEffect.h"
#include "platform/core/operations.h"
#include "platform/core/rect_transform.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"

namespace sp::test {
namespace {

class MenuEffectsTest : public EngineTest {
 protected:
  MenuEffectsTest() { engine().addSystem(std::make_unique<TweenSystem>()); }

  // The text shown on each of the next n frames.
  std::vector<std::string> texts(const Text& t, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      frames(1);
      out.push_back(t.text);
    }
    return out;
  }
};

struct Typed {
  Typing* typing;
  Text* text;
};
Typed typingOn(Scene& s, std::string message) {
  Object& holder = s.createObject("Holder");
  Object& o = s.createObject("Line", &holder);
  Text& t = o.addComponent<Text>();
  t.text = "authored";
  Typing& typing = o.addComponent<Typing>();
  typing.message = std::move(message);
  typing.startdelay = 0.0f;
  return {&typing, &t};
}

TEST_F(MenuEffectsTest, TypeInShowsEachPrefixForOneDelay) {
  Typed ty = typingOn(scene(), "ab");
  frames(1);
  ty.typing->typingDelay = 0.09f;  // ends on the sixth frame after it starts
  Operations::call(*ty.typing, "TypeIn", {});
  EXPECT_EQ(ty.text->text, "authored");
  // A start delay of 0 lasts until the next frame; then "", "a" and "ab" one delay each.
  std::vector<std::string> expected;
  for (const char* prefix : {"", "a"}) expected.insert(expected.end(), 6, prefix);
  expected.resize(20, "ab");
  EXPECT_EQ(texts(*ty.text, 20), expected);
}

TEST_F(MenuEffectsTest, DefaultDelayWritesOneCharacterPerFrame) {
  Typed ty = typingOn(scene(), "");
  frames(1);
  ty.typing->Typer("Park", 0.5f);
  seconds(0.45);
  EXPECT_EQ(ty.text->text, "authored");  // still in the start delay
  std::vector<std::string> shown = texts(*ty.text, 12);
  std::erase(shown, "authored");
  // A wait shorter than a frame lasts one frame: every prefix shows for exactly one frame.
  shown.resize(6);
  EXPECT_EQ(shown, (std::vector<std::string>{"", "P", "Pa", "Par", "Park", "Park"}));
}

TEST_F(MenuEffectsTest, EmptyMessageSetsTheEmptyTextOnceBothWays) {
  Typed ty = typingOn(scene(), "");
  frames(1);
  Operations::call(*ty.typing, "TypeOff", {});
  EXPECT_EQ(ty.text->text, "");  // TypeOff starts at once, without the start delay
  ty.text->text = "x";
  frames(2);
  EXPECT_EQ(ty.text->text, "x");  // it ended after its single wait
}

TEST_F(MenuEffectsTest, TypeOffErasesFromTheEnd) {
  Typed ty = typingOn(scene(), "abc");
  frames(1);
  Operations::call(*ty.typing, "TypeOff", {});
  std::vector<std::string> shown{ty.text->text};
  for (const std::string& t : texts(*ty.text, 3)) shown.push_back(t);
  EXPECT_EQ(shown, (std::vector<std::string>{"abc", "ab", "a", ""}));
}

TEST(TypingUnits, CountsUtf16CodeUnitsAndNeverSplitsACharacter) {
  const std::string text = "a\xC3\xA9\xF0\x9F\x9A\x97";  // "a", "é", and a car outside the basic plane
  EXPECT_EQ(Typing::unitLength(text), 4u);
  EXPECT_EQ(Typing::unitPrefix(text, 2), "a\xC3\xA9");
  EXPECT_EQ(Typing::unitPrefix(text, 3), "a\xC3\xA9");  // half a surrogate pair is left out
  EXPECT_EQ(Typing::unitPrefix(text, 4), text);
  EXPECT_EQ(Typing::unitPrefix("\xFFok", 2), "\xEF\xBF\xBDo");  // a broken byte is one replacement
}

TEST_F(MenuEffectsTest, ClearTextHidesTheParentAfterFourSeconds) {
  Typed ty = typingOn(scene(), "hello");
  frames(1);
  Operations::call(*ty.typing, "clearText", {});
  seconds(3.9);
  EXPECT_TRUE(ty.text->object().parent()->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(ty.text->object().parent()->activeSelf());
  EXPECT_EQ(ty.text->text, "");
}

TEST_F(MenuEffectsTest, BubbleFastBreathesOnUnscaledTimeAndStopsWhereItIs) {
  Scene& s = scene();
  Object& b = s.createObject("Button");
  auto& pulse = b.addComponent<BubbleFast>();
  pulse.setEnabled(false);
  frames(1);
  engine().time().timeScale = 0.001f;  // a paused game still breathes
  pulse.setEnabled(true);
  seconds(0.2);
  EXPECT_NEAR(b.transform().localScale().x, 0.98f, 0.002f);
  seconds(0.2);
  EXPECT_NEAR(b.transform().localScale().x, 1.0f, 0.002f);
  seconds(0.1);
  pulse.setEnabled(false);
  const float stopped = b.transform().localScale().x;
  EXPECT_LT(stopped, 0.999f);
  seconds(1.0);
  EXPECT_EQ(b.transform().localScale().x, stopped);
  pulse.setEnabled(true);  // breathes around where it stopped
  seconds(0.2);
  EXPECT_NEAR(b.transform().localScale().x, stopped * 0.98f, 0.002f);
}

TEST_F(MenuEffectsTest, StopBubbleEffectCompletesEveryPopButNotOtherEngines) {
  Scene& s = scene();
  auto pop = [&](const char* name) -> UIBubbleEffect& {
    auto& e = s.createObject(name).addComponent<UIBubbleEffect>();
    e.StartScale = 1.0f;
    e.EndScale = 1.5f;
    e.ScaleTime = 1.0f;
    return e;
  };
  UIBubbleEffect& a = pop("A");
  UIBubbleEffect& b = pop("B");
  Object& breathing = s.createObject("Breathing");
  breathing.addComponent<BubbleFast>();
  frames(1);
  a.StartBubbleEffect();
  b.StartBubbleEffect();
  seconds(1.2);  // both are growing
  EXPECT_GT(b.transform().localScale().x, 1.0f);
  EXPECT_LT(b.transform().localScale().x, 1.5f);
  a.StopBubbleEffect();
  // b's grow jumped to its end and its shrink, started by that completion, runs on.
  EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.5f);
  seconds(0.6);
  EXPECT_NEAR(b.transform().localScale().x, 1.0f, 0.01f);
  EXPECT_NEAR(a.transform().localScale().x, 1.0f, 0.01f);
  seconds(1.0);  // a stopped repeating; b still pops
  EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.0f);
  EXPECT_GT(b.transform().localScale().x, 1.0f);
  EXPECT_TRUE(tween::ui().isTweening(&breathing));
}

TEST_F(MenuEffectsTest, EntrancePairsStartOneTenthApartAfterTheHeaders) {
  Scene& s = scene();
  auto element = [&](const char* name, Vec2 from) {
    Object& o = s.createObject(name);
    o.addComponent<RectTransform>().anchoredPosition = from;
    return &o;
  };
  auto& anim = s.createObject("MainAnim").addComponent<MainMenuAnimationHolder>();
  anim.headerObjects = {element("Header", {0.0f, 600.0f})};
  anim.objects_Right = {element("R0", {900.0f, 0.0f}), element("R1", {900.0f, 0.0f})};
  anim.objects_Left = {element("L0", {-900.0f, 0.0f})};  // shorter than the right list
  auto pos = [&](const char* name) { return s.find(name)->getComponent<RectTransform>()->anchoredPosition; };
  seconds(0.25);
  EXPECT_EQ(pos("Header").y, 600.0f);
  seconds(0.6);  // 0.85 s: headers home, no pair has started
  EXPECT_NEAR(pos("Header").y, 0.0f, 1.0f);
  EXPECT_EQ(pos("R0").x, 900.0f);
  seconds(0.12);  // pair 0 starts at 0.9 s and takes 0.1 s; pair 1 waits for 1.0 s
  EXPECT_LT(pos("R0").x, 900.0f);
  EXPECT_EQ(pos("R1").x, 900.0f);
  seconds(0.3);
  EXPECT_EQ(pos("R0"), Vec2(0.0f, 0.0f));
  EXPECT_EQ(pos("L0"), Vec2(0.0f, 0.0f));
  EXPECT_EQ(pos("R1"), Vec2(0.0f, 0.0f));
}

}  // namespace
}  // namespace sp::test
