#pragma once
// State that belongs to one engine but to a module above core (the toast, the live camera
// shakers, the player's vehicle...): one T per engine, made on first use and destroyed with the
// engine after its scenes and systems, so whatever unregisters itself on the way out still finds
// it. A fresh engine starts every module from its defaults.
#include <memory>
#include <vector>

namespace sp {

class EngineLocals {
 public:
  EngineLocals() = default;
  EngineLocals(const EngineLocals&) = delete;
  EngineLocals& operator=(const EngineLocals&) = delete;
  // The last made goes first.
  ~EngineLocals() {
    while (!slots_.empty()) slots_.pop_back();
  }

  template <class T> T& get() {
    for (const Slot& s : slots_)
      if (s.key == &keyOf<T>) return *static_cast<T*>(s.value.get());
    Owned made(new T(), [](void* p) { delete static_cast<T*>(p); });
    T& value = *static_cast<T*>(made.get());
    slots_.push_back({&keyOf<T>, std::move(made)});
    return value;
  }

 private:
  // One distinct address per type stands for it; never written. Not const, so that no linker
  // folds two of them into one.
  template <class T> static inline char keyOf = 0;
  using Owned = std::unique_ptr<void, void (*)(void*)>;
  struct Slot {
    const void* key;
    Owned value;
  };
  std::vector<Slot> slots_;
};

}  // namespace sp
