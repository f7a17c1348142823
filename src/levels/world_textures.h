#pragma once
// The world's materials, drawn by code: made once per process on first use, shared by every
// level. Each tiles (the renderer repeats and mipmaps them) at the repeat noted beside it,
// which is the uvScale to draw it with.
#include <array>
#include <memory>

namespace sp {
struct Texture;
}

namespace levels {

// The city's wall styles, one facade texture each.
enum class FacadeStyle { Brick, Concrete, Glass, Painted };
inline constexpr int kFacadeStyles = 4;

struct WorldTextures {
  std::shared_ptr<sp::Texture> road;      // UvMode::Road, 8 m along: worn asphalt, edge lines, dashed centre
  std::shared_ptr<sp::Texture> asphalt;   // Metric, 6 m: asphalt alone (platforms)
  std::shared_ptr<sp::Texture> bay;       // Metric, 4 m: a resin coat with grit (tinted by the colour)
  std::shared_ptr<sp::Texture> kerb;      // Metric, 2 m: red and white blocks
  std::shared_ptr<sp::Texture> hazard;    // Metric, 1.2 m: diagonal stripes (tinted by the colour)
  std::shared_ptr<sp::Texture> concrete;  // Metric, 3 m: board-marked concrete
  std::shared_ptr<sp::Texture> metal;     // Metric, 2 m: galvanised rail
  // Facade, kFacadeRepeat: walls and windows of each FacadeStyle; at dusk some windows lit
  // (their alpha glows).
  std::array<std::shared_ptr<sp::Texture>, kFacadeStyles> facadesDay;
  std::array<std::shared_ptr<sp::Texture>, kFacadeStyles> facadesDusk;
  std::shared_ptr<sp::Texture> city;  // Metric, kCityTile: streets and blocks seen from above
  std::shared_ptr<sp::Texture> hills;  // Metric, kHillsRepeat: meadows, woods and rock (tinted by the mood)
};

inline constexpr float kRoadRepeat = 8.0f;
inline constexpr float kAsphaltRepeat = 6.0f;
inline constexpr float kBayRepeat = 4.0f;
inline constexpr float kKerbRepeat = 2.0f;
inline constexpr float kHazardRepeat = 1.2f;
inline constexpr float kConcreteRepeat = 3.0f;
inline constexpr float kMetalRepeat = 2.0f;
inline constexpr int kFacadeCells = 8;      // window cells per texture side
inline constexpr float kFacadeCell = 3.4f;  // metres per storey and per window bay
inline constexpr float kFacadeRepeat = kFacadeCells * kFacadeCell;
inline constexpr int kCityBlocks = 4;        // blocks per city texture side
inline constexpr float kCityBlock = 60.0f;   // metres from street centre to street centre
inline constexpr float kCityStreet = 12.0f;  // street width
inline constexpr float kCityTile = kCityBlocks * kCityBlock;
inline constexpr float kHillsRepeat = 160.0f;

// Whether block (bx, bz) of the repeating city picture is a park (no buildings on it).
bool cityParkBlock(int bx, int bz);
// Whether it is a paved plaza with a fountain (no buildings either).
bool cityPlazaBlock(int bx, int bz);

const WorldTextures& worldTextures();

}  // namespace levels
