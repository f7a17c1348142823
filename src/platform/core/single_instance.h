#pragma once
// The static `instance` through which the game reaches a component that exists once. The
// component derives from SingleInstance<Itself> beside Component, claims the field when it
// wakes and releases it when destroyed; the field stays only while it points at a live one.
namespace sp {

template <class T> class SingleInstance {
 public:
  static inline T* instance = nullptr;

 protected:
  // The latest one wins.
  void claimInstance() { instance = self(); }
  // The first one wins: false for a later copy, which leaves the field alone.
  bool claimFirstInstance() {
    if (instance && instance != self()) return false;
    instance = self();
    return true;
  }
  // Clears the field unless another one has taken it since.
  void releaseInstance() {
    if (instance == self()) instance = nullptr;
  }

 private:
  T* self() { return static_cast<T*>(this); }
};

}  // namespace sp
