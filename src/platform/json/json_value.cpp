/*
 * Copies a parsed nlohmann tree into JsonValue nodes and answers typed queries on them. parse
 * hands the text to parseJson, and JsonBuilder walks the result recursively, filling the fields
 * that fit the node's kind. Queries report a mismatch through an empty optional or a shared null
 * value rather than by throwing.
 */
#include "platform/json/json_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/json_parse.h"

namespace sp {

struct JsonBuilder {
  // parseJson has bounded the depth, so this recursion is bounded too.
  static JsonValue from(const nlohmann::json& j) {
    JsonValue v;
    switch (j.type()) {
      case nlohmann::json::value_t::boolean:
        v.kind_ = JsonValue::Kind::Bool;
        v.boolean_ = j.get<bool>();
        break;
      case nlohmann::json::value_t::number_integer:
      case nlohmann::json::value_t::number_unsigned:
      case nlohmann::json::value_t::number_float:
        v.kind_ = JsonValue::Kind::Number;
        v.number_ = j.get<double>();
        v.integral_ = !j.is_number_float();
        break;
      case nlohmann::json::value_t::string:
        v.kind_ = JsonValue::Kind::String;
        v.text_ = j.get<std::string>();
        break;
      case nlohmann::json::value_t::array:
        v.kind_ = JsonValue::Kind::Array;
        for (const auto& e : j) v.items_.push_back(from(e));
        break;
      case nlohmann::json::value_t::object:
        v.kind_ = JsonValue::Kind::Object;
        for (auto it = j.begin(); it != j.end(); ++it) v.members_.emplace(it.key(), from(it.value()));
        break;
      default:
        // Null keeps the defaults, which already say Kind::Null.
        break;
    }
    return v;
  }
};

std::optional<JsonValue> JsonValue::parse(std::string_view text, std::string* error) {
  try {
    return JsonBuilder::from(parseJson(text));
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

const JsonValue& JsonValue::member(std::string_view key) const {
  // One static null serves as the answer for a missing key, so the returned reference stays valid
  // and lookups can be chained.
  static const JsonValue kNull;
  const auto it = members_.find(key);
  return it == members_.end() ? kNull : it->second;
}

bool JsonValue::has(std::string_view key) const { return members_.find(key) != members_.end(); }

std::optional<int32_t> JsonValue::asInt() const {
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (kind_ == Kind::Number) {
    // The range test must come before the cast, since converting a double outside int32_t is
    // undefined. 3.0 passes, 3.5 fails the floor test, and 2147483648 is above hi.
    if (std::floor(number_) != number_ || number_ < lo || number_ > hi) return std::nullopt;
    return static_cast<int32_t>(number_);
  }
  if (kind_ == Kind::String) {
    int32_t out = 0;
    const char* end = text_.data() + text_.size();
    const auto r = std::from_chars(text_.data(), end, out);
    // "12a" stops at the "a", so r.ptr falls short of end and the string is refused.
    if (r.ec == std::errc() && r.ptr == end && !text_.empty()) return out;
  }
  return std::nullopt;
}

std::optional<std::string> JsonValue::asString() const {
  if (kind_ == Kind::String) return text_;
  return std::nullopt;
}

}  // namespace sp
