#pragma once
// Activates the chosen level's geometry and knows the vehicle the player drives.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"

class LevelManage : public sp::Component, public sp::SingleInstance<LevelManage> {
  SP_COMPONENT(LevelManage)
 public:
  sp::Object* levelParent = nullptr;
  // The vehicle the player drives; the cinematic cameras hang under its first child.
  sp::Object* player = nullptr;

  // The 0-based entry for a stored "Level" among count levels. "Level" comes from the store,
  // which a damaged or hand-edited file may hold anything in: a number outside 1..count plays
  // level 1, the one level that is always unlocked.
  static int levelIndex(int level, int count);

  const std::vector<sp::Object*>& levelObjects() const { return levels; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  std::vector<sp::Object*> levels;
};
