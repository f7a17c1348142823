#pragma once
// A JSON reader for text that comes from outside (downloaded descriptors): parsed by
// parseJson (core/json_parse.h, nesting bounded) into a plain tree, so that callers name no
// third-party type.
//
//   std::string why;
//   if (auto doc = sp::JsonValue::parse(text, &why)) { doc->member("Version").asInt(); ... }
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  // nullopt (with the reader's description in error) for text that is not one JSON value.
  static std::optional<JsonValue> parse(std::string_view text, std::string* error = nullptr);

  Kind kind() const { return kind_; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }
  // The member of an object, or a null value when absent (or this is no object).
  const JsonValue& member(std::string_view key) const;
  bool has(std::string_view key) const;
  const std::vector<JsonValue>& items() const { return items_; }
  // A whole number within 32 bits, or a string holding one; nullopt otherwise.
  std::optional<int32_t> asInt() const;
  // The text of a string value; nullopt for any other kind.
  std::optional<std::string> asString() const;

 private:
  friend struct JsonBuilder;
  Kind kind_ = Kind::Null;
  bool boolean_ = false;
  double number_ = 0.0;
  bool integral_ = false;
  std::string text_;
  std::vector<JsonValue> items_;
  std::map<std::string, JsonValue, std::less<>> members_;
};

}  // namespace sp
