#pragma once
// The wall-clock time stamps of the service stand-ins' records.
#include <string>

namespace sp {

// Now, UTC, ISO 8601 with milliseconds ("2026-12-24T16:45:11.123Z").
std::string utcTimestamp();

}  // namespace sp
