#pragma once
// Interface widgets as plain components: their state works headless; the canvas drawer in this
// folder draws them when there is a window.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/operations.h"

namespace sp {

class Object;
struct Sprite;   // media/: a picture, or a region of one
struct Texture;  // media/: pixels, uploaded when drawn

// Where a text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
  SP_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 32.0f;
  bool bold = false;
  Color color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Long texts break at spaces to fit the width; without wrap, a line wider than the
  // rectangle is drawn smaller (down to half size) to fit.
  bool wrap = false;
  // A drop shadow under the glyphs, offset in reference pixels (+y up).
  std::optional<Color> shadow;
  Vec2 shadowOffset{0.0f, -3.0f};
};

class Image : public Component {
  SP_COMPONENT(Image)
 public:
  // Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool filled = false;  // draws only fillAmount of the picture
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  // Look of a picture-less image: corner radius in reference pixels, optional vertical gradient.
  float cornerRadius = 0.0f;
  std::optional<Color> gradientBottom;
  // A rim of outlineWidth reference pixels drawn over the edge, and a soft drop shadow under
  // the shape, offset in reference pixels (+y up).
  std::optional<Color> outline;
  float outlineWidth = 0.0f;
  std::optional<Color> shadow;
  Vec2 shadowOffset{0.0f, -8.0f};
  bool raycastTarget = true;
};

class RawImage : public Component {
  SP_COMPONENT(RawImage)
 public:
  std::shared_ptr<Texture> texture;
  Color color{1, 1, 1, 1};
};

class Slider : public Component {
  SP_COMPONENT(Slider)
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool interactable = false;
  Color background = Color::rgb(0x1b2638);
  Color fill = Color::rgb(0x36c46b);
  void setValue(float v) { value = v < minValue ? minValue : v > maxValue ? maxValue : v; }
  float normalized() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f; }
};

// One entry of a button's click list: an operation by name on a component, the built-in
// "GameObject.SetActive" on an object, or a callback made by code (operation then only names
// it, so that its maker can find and replace it).
struct ClickAction {
  std::string operation;  // "Type.Op"
  Component* target = nullptr;
  Object* object = nullptr;
  Args args;
  std::function<void()> callback;
};

class Button : public Component {
  SP_COMPONENT(Button)
 public:
  bool interactable = true;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledTint{0.62f, 0.62f, 0.66f, 0.6f};  // while not interactable
  std::vector<ClickAction> onClick;
  std::vector<std::function<void()>> onPointerDown, onPointerUp;

  // Adds "Type.op" of target to the click list. Throws OperationError when target's type has
  // no such operation, so a misspelt binding fails when the scene is built, not when clicked.
  Button& bind(Component& target, std::string op, Args args = {});
  Button& bindSetActive(Object& object, bool active);
  // Replaces the callback entries named `name` (or adds one) with `fn`.
  Button& setCallback(const std::string& name, std::function<void()> fn);
  // Runs the click list in order (what a tap does once the hit test found this button).
  void click();
  std::vector<std::string> operations() const;
  bool pressed() const { return pressed_; }
  void setPressed(bool p) { pressed_ = p; }

 private:
  bool pressed_ = false;
};

class CanvasGroup : public Component {
  SP_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace sp
