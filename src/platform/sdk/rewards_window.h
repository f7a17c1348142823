#pragma once
// The claim window of the rewards package: shows the daily and the timed prize with their
// timers and claim buttons. The scene authors its widgets and sets the fields.
#include "platform/core/component.h"

namespace sp {

class Button;
class Object;
class Text;

class RewardsWindow : public Component {
  SP_COMPONENT(RewardsWindow)
 public:
  Object* panel = nullptr;  // its first child is the card that punches open
  Text* dailyStatus = nullptr;
  Button* dailyClaim = nullptr;
  Text* timedStatus = nullptr;
  Button* timedClaim = nullptr;

  void Open();
  void Close();
  void ClaimDaily();
  void ClaimTimed();

  // "01:02:03"
  static std::string clockText(long long seconds);

 protected:
  void update() override;
};

}  // namespace sp
