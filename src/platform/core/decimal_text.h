#pragma once
// Doubles to and from text as std::to_chars and std::from_chars do, also with a standard
// library that lacks their floating-point forms (emscripten's libc++).
#include <string>
#include <string_view>

namespace sp {

// The shortest text that reads back as the same value ("2.5", "1234567.5", "1e+20").
std::string shortestDecimal(double value);
// The whole text as a decimal number (no leading space or '+', no hexadecimal); false for
// anything else, or a value out of a double's range.
bool parseDecimal(std::string_view text, double& out);

}  // namespace sp
