#pragma once
// The interface's engine system: each frame, in the input step, it hands the pointer (mouse
// button 0) and every touch to the topmost element under it, and it draws the canvases through
// the render pass's overlay hook. A button shows its pressed tint while held, hears pointer-down
// and pointer-up (the pedals of the driving controls), and clicks on a release over itself.
//
// Window coordinates are window pixels from the top-left; the app reports the window size
// (headless runs keep 1280x720).
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/core/system.h"
#include "platform/ui/hit_test.h"

namespace sp {

class CanvasDrawer;
class Canvas;

class UiSystem : public System {
 public:
  static constexpr Vec2 kDefaultWindowSize{1280.0f, 720.0f};

  UiSystem();
  ~UiSystem() override;

  // The installed system, or nullptr.
  static UiSystem* of(Engine& engine);

  Vec2 windowSize() const { return window_; }
  void setWindowSize(Vec2 size) { window_ = size; }

  // The topmost raycast target under the point, or nullptr.
  Object* hitTest(Vec2 windowPoint) const;
  // A press and release at the element's centre through the real hit test, as a player's tap.
  // True when the element (or the button it belongs to) got the tap and, if it is a button's,
  // the button was interactable; false when it is inactive, off every canvas or covered.
  bool tap(Object& element);

  std::optional<Rect> windowRect(const Object& element) const;
  // Between window pixels and a canvas's layout space (reference pixels, y down).
  Vec2 windowToCanvas(const Canvas& canvas, Vec2 windowPoint) const;
  Vec2 canvasToWindow(const Canvas& canvas, Vec2 canvasPoint) const;

  void afterCreate(Engine& engine) override;
  void objectDestroyed(Object& object) override;

 private:
  using PointerId = long long;  // touch ids as they come; the mouse and taps above them
  static constexpr PointerId kMousePointer = 1LL << 40;
  static constexpr PointerId kTapPointer = kMousePointer + 1;

  std::vector<UiNode> nodes() const;
  void press(PointerId pointer, Vec2 at);
  void release(PointerId pointer, Vec2 at, bool cancelled = false);
  int holders(const Button* button) const;

  Vec2 window_ = kDefaultWindowSize;
  std::map<PointerId, Button*> pressed_;  // pointer -> the button it went down on
  std::map<PointerId, Vec2> touches_;     // touches that are down, by id
  std::set<PointerId> endedLast_;         // touches that ended in the last frame
  std::unique_ptr<CanvasDrawer> drawer_;
  int overlayHandle_ = 0;
};

}  // namespace sp
