/*
 * Keeps both value types in one map, so a key holds whichever type was written last, and reading
 * it as the other type gives the default or an empty string.
 */
#pragma once
// A preference store that lives only in memory, for unit tests.
#include "platform/core/pref_store.h"

namespace sp {

class MemoryPrefStore : public PrefStore {
 public:
  using PrefStore::getInt;
  // This override would hide the base's one-argument getInt without the using line above.
  int32_t getInt(const std::string& key, int32_t defaultValue) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
  }
  void setInt(const std::string& key, int32_t value) override { values_[key] = value; }
  std::string getString(const std::string& key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
  }
  void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
  // Nothing needs saving, so a flush only counts itself, and flushCount() lets a test check that
  // it was asked for.
  bool flush() override {
    ++flushes_;
    return true;
  }
  std::map<std::string, PrefValue> snapshot() const override { return values_; }
  int flushCount() const { return flushes_; }

 private:
  std::map<std::string, PrefValue> values_;
  int flushes_ = 0;
};

}  // namespace sp
