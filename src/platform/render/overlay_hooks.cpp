#include "platform/render/overlay_hooks.h"

#include <algorithm>
#include <vector>

namespace sp {
namespace {
struct Entry {
  int handle;
  int order;
  OverlayHooks::Drawer drawer;
};
std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}
}  // namespace

int OverlayHooks::add(Drawer drawer, int order) {
  static int next = 1;
  auto& e = entries();
  const int handle = next++;
  const auto at = std::upper_bound(e.begin(), e.end(), order, [](int o, const Entry& x) { return o < x.order; });
  e.insert(at, Entry{handle, order, std::move(drawer)});
  return handle;
}

void OverlayHooks::remove(int handle) {
  auto& e = entries();
  e.erase(std::remove_if(e.begin(), e.end(), [&](const Entry& x) { return x.handle == handle; }), e.end());
}

void OverlayHooks::drawAll(DrawList2D& list, Fonts& fonts, Renderer& renderer, PixelSize screen) {
  // Copied: a drawer may register or remove others.
  const std::vector<Entry> now = entries();
  for (const Entry& x : now) x.drawer(list, fonts, renderer, screen);
}

}  // namespace sp
