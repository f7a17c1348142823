#pragma once
// Turns level files into scene objects with the gameplay components (docs/levels.md): the
// course of each level under one level parent and the parking point of each level under one
// holder, both in level order.
#include <optional>
#include <vector>

#include "levels/level_file.h"
#include "platform/core/prefab.h"

namespace sp {
class Object;
class Scene;
}  // namespace sp

namespace levels {

// Levels 1 to kLevelCount from assets/levels. A file that cannot be read or parsed is
// logged ("LevelBuilder: <file>: <what>") and comes back empty, so the others keep their numbers.
std::vector<std::optional<Level>> loadLevels();

// The course of one level as a child of `parent`, named "Level <number>", authored inactive.
// An empty level still gets its (empty) object. Deadly hurdles burst crashEffect when hit.
sp::Object& buildLevel(sp::Object& parent, const std::optional<Level>& level, int number,
                       const sp::Prefab& crashEffect);

// The parking point of one level as a child of `holder`, named "Parking <number>": the slab
// tagged "Parking", its painted outline and the arrow along its forward direction.
sp::Object& buildParkingPoint(sp::Object& holder, const std::optional<Level>& level, int number);

// The layer of trigger volumes, which the parking ray passes through.
inline constexpr int kZoneLayer = 2;

}  // namespace levels
