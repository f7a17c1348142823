#pragma once
// The menus' backdrop art: an evening sky glow, a city skyline and the elevated road along the
// bottom of the screen, all flat shapes that catch no pointers.
namespace sp {
class Object;
class Scene;
}  // namespace sp

namespace scenes {

// The screen's canvas "Canvas" with the backdrop gradient and the scenery on it.
sp::Object& menuCanvas(sp::Scene& scene);

}  // namespace scenes
