#pragma once
// Process-wide statics, set once per launch and never stored.
struct GlobalScript {
  static inline int currentLevel = 1;
  // The parking detector fills the marker only while this is false; nothing sets it.
  static inline bool Park = false;
};
