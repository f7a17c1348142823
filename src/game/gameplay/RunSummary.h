#pragma once
// The results' account of the run: its driving time ("RunTime"), the coins it earned and the
// coin total, which counts up from what it was to what it is now that the results paid.
#include <vector>

#include "platform/core/component.h"

namespace sp {
class Text;
}

class RunSummary : public sp::Component {
  SP_COMPONENT(RunSummary)
 public:
  std::vector<sp::Text*> timeTexts;  // one on each results panel
  sp::Text* earnedText = nullptr;
  sp::Text* totalText = nullptr;

 protected:
  void update() override;

 private:
  bool read_ = false;
  float elapsed_ = 0.0f;
  int earned_ = 0, total_ = 0, shown_ = -1;
};
