#include "services/UAnalytical.h"

#include "platform/core/log.h"
#include "platform/core/operations.h"

void UAnalytical::LogEvent(std::string Message) { sp::Log::info("UAnalytical: " + Message); }

static const sp::OperationRegistrar kOps{"UAnalytical", {{"LogEvent", sp::op(&UAnalytical::LogEvent)}}};
