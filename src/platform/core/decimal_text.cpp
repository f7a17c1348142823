/*
 * Converts through to_chars and from_chars where the library has them for doubles, and otherwise
 * through snprintf and strtod, with checks that narrow what strtod accepts.
 */
#include "platform/core/decimal_text.h"

#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace sp {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::string shortestDecimal(double value) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

bool parseDecimal(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && stop == end;
}

#else

std::string shortestDecimal(double value) {
  char buf[64];
  // 17 significant digits identify any finite double; 2.5 prints as "2" first, reads back
  // different, then matches at two digits.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  return buf;
}

bool parseDecimal(std::string_view text, double& out) {
  // strtod also takes what from_chars refuses: leading space, '+', hexadecimal.
  if (text.empty() || text.size() > 400) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  // The loop lets '+' through for exponents such as 1e+20, so a leading one is refused here.
  if (text[0] == '+') return false;
  const std::string copy(text);
  char* stop = nullptr;
  // strtod leaves errno alone on success, so a stale ERANGE would reject a good number.
  errno = 0;
  const double value = std::strtod(copy.c_str(), &stop);
  if (stop != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
}

#endif

}  // namespace sp
