#pragma once
// The analytics logger. Until the analytics service lands, reports are written to the log only.
#include <string>

#include "platform/core/component.h"

class UAnalytical : public sp::Component {
  SP_COMPONENT(UAnalytical)
 public:
  void LogEvent(std::string Message);
};
