#pragma once
// Parses JSON text from a file or a script line, for readers that must name what is wrong.
// nlohmann's own errors give a byte offset, or (for a number too large for a double) escape as
// out_of_range; this one throws JsonParseError naming the value at fault: "pieces[2].size[1]:
// number overflow parsing '1e400'". Nesting deeper than maxDepth is refused before anything
// recursive (dump, destruction) can run out of stack on it.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sp {

inline constexpr int kJsonMaxDepth = 64;

class JsonParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

nlohmann::json parseJson(std::string_view text, int maxDepth = kJsonMaxDepth);

}  // namespace sp
