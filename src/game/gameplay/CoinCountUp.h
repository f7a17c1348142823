#pragma once
// Counts a coin amount up on a text ("+0" ... "+300") once its panel starts to slide in, with
// a coin tick every kTickEvery coins on the given source. The count runs on real time, so it
// runs on while the game is paused. The amount is "Earning" as the count starts.
#include "platform/core/component.h"

namespace sp {
class AudioSource;
class RectTransform;
class Text;
}  // namespace sp

class CoinCountUp : public sp::Component {
  SP_COMPONENT(CoinCountUp)
 public:
  static constexpr float kSeconds = 1.2f;
  static constexpr int kTickEvery = 50;

  sp::RectTransform* panel = nullptr;  // counting starts when it leaves parkedY
  float parkedY = 0.0f;
  sp::Text* text = nullptr;
  sp::AudioSource* tick = nullptr;

  // The amount shown after t seconds of a count to total.
  static int shownAt(float t, int total);

 protected:
  void update() override;

 private:
  bool counting_ = false;
  float elapsed_ = 0.0f;
  int total_ = 0, shown_ = -1;
};
