/*
 * Puts the component's name before each message and logs it at info level.
 */
#include "services/UAnalytical.h"

#include "platform/core/log.h"
#include "platform/core/operations.h"

void UAnalytical::LogEvent(std::string Message) { sp::Log::info("UAnalytical: " + Message); }

SP_OPERATIONS(UAnalytical, LogEvent);
