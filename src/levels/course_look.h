#pragma once
// How a course looks, from its own data: asphalt with markings on the roads, red and white kerbs
// with guard rails outside them, hazard stripes on hurdles and ramps, concrete supports reaching
// down to the ground far below, and under it all a city to the horizon. Only looks: no collider,
// trigger or position of the course changes.
#include "levels/level_file.h"
#include "levels/world_mood.h"

namespace sp {
class MeshRenderer;
class Object;
}  // namespace sp

namespace levels {

// The ground of the city below every course: far under the death zones, so a fall reads as one
// and ends in them long before it could reach the ground.
inline constexpr float kGroundLevel = -120.0f;

// What a course piece looks like, chosen from its shape and size.
enum class PieceLook { Road, Platform, Kerb, Ramp, Block };
PieceLook pieceLook(const levels::Piece& piece);

void dressPiece(sp::MeshRenderer& look, const levels::Piece& piece);
void dressHurdle(sp::MeshRenderer& look);
// A thin upright decoration standing under the course is a support: it reaches the ground.
bool isSupport(const levels::Decoration& decoration);
levels::Piece supportToGround(const levels::Piece& support);

// A flat white decoration is a cloud: it is drawn as a few soft puffs instead of a box.
bool isCloud(const levels::Decoration& decoration);
void cloudPuffs(sp::Object& cloud);

// The scenery of level `number` under its root: supports where the course has none, guard rails,
// the ground with its streets and the city's buildings (placed from the level's own seed and
// kept clear of the course).
void addScenery(sp::Object& levelRoot, const levels::Level& level, int number);

// The painted P of a parking bay of `size` (width, length), glowing, behind the arrow.
void addParkingSign(sp::Object& marking, sp::Vec2 size, sp::Color color);

}  // namespace levels
