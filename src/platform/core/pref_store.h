#pragma once
// The persistent preference store: string keys mapping to 32-bit integers or strings.
// A never-written integer reads 0 (or the given default), a never-written string reads empty,
// and a write is visible to every later read at once. flush() makes the writes durable.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace sp {

using PrefValue = std::variant<int32_t, std::string>;

class PrefStore {
 public:
  virtual ~PrefStore() = default;
  virtual int32_t getInt(const std::string& key) const { return getInt(key, 0); }
  // A key that holds a string reads as absent here.
  virtual int32_t getInt(const std::string& key, int32_t defaultValue) const = 0;
  virtual void setInt(const std::string& key, int32_t value) = 0;
  virtual std::string getString(const std::string& key) const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  // Returns false when the writes could not be made durable (and logs why).
  virtual bool flush() = 0;
  // Whether flush() is meant to make writes durable: false for a store only read, or kept in
  // memory because it could not be opened (which said so once).
  virtual bool saves() const { return true; }
  // Every key written, for the automation driver and tests; not used by the game.
  virtual std::map<std::string, PrefValue> snapshot() const = 0;
};

}  // namespace sp
