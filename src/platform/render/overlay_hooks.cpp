/*
 * Keeps the hooks in a registry local to the current engine, so each call here needs one; handles
 * come from a rising counter and are not reused after a removal.
 */
#include "platform/render/overlay_hooks.h"

#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace sp {

namespace {
struct Entry {
  int handle;
  OverlayHooks::Hook hook;
};
struct Registry {
  std::vector<Entry> all;
  int next = 1;
};
Registry& registry() { return Engine::current().local<Registry>(); }
std::vector<Entry>& hooks() { return registry().all; }
}  // namespace

int OverlayHooks::add(Hook hook) {
  const int handle = registry().next++;
  hooks().push_back({handle, std::move(hook)});
  return handle;
}

void OverlayHooks::remove(int handle) {
  // An unknown handle matches no entry and changes nothing.
  std::erase_if(hooks(), [handle](const Entry& e) { return e.handle == handle; });
}

void OverlayHooks::run(DrawList2D& list, Fonts& fonts, Renderer& renderer, PixelSize screen) {
  // A copy: a hook may add or remove hooks.
  const std::vector<Entry> now = hooks();
  // Hooks added during the run wait for the next one; hooks removed during it still get this call.
  for (const Entry& e : now)
    if (e.hook) e.hook(list, fonts, renderer, screen);
}

size_t OverlayHooks::count() { return hooks().size(); }

}  // namespace sp
