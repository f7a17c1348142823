#pragma once
// The short toast: a line of text shown for a moment at the bottom of the screen. The toasts
// are the current engine's.
#include <string>
#include <vector>

namespace sp {

struct ToastMessage {
  std::string text;
  double shownAt = 0.0;  // unscaled time
};

class Toast {
 public:
  static constexpr float kShortSeconds = 2.0f;
  static void show(std::string text);
  // Every toast shown since the engine started, and the ones since the last takeNew().
  static const std::vector<ToastMessage>& all();
  static std::vector<ToastMessage> takeNew();
  // The toast to draw now, if any.
  static const ToastMessage* current(double now);
};

}  // namespace sp
