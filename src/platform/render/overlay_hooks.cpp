/*
 * Keeps one process-wide list of drawing callbacks and calls them in the order they were added.
 * Handles count up from 1, and removing one that is not listed does nothing.
 */
#include "platform/render/overlay_hooks.h"

#include <utility>
#include <vector>

namespace sp {

namespace {
struct Entry {
  int handle;
  OverlayHooks::Hook hook;
};
std::vector<Entry>& hooks() {
  static std::vector<Entry> all;
  return all;
}
int gNext = 1;
}  // namespace

int OverlayHooks::add(Hook hook) {
  const int handle = gNext++;
  hooks().push_back({handle, std::move(hook)});
  return handle;
}

void OverlayHooks::remove(int handle) {
  std::erase_if(hooks(), [handle](const Entry& e) { return e.handle == handle; });
}

// Changes made by a hook take effect at the next run: one removed midway is still called this
// time.
void OverlayHooks::run(DrawList2D& list, Fonts& fonts, Renderer& renderer, PixelSize screen) {
  // A copy: a hook may add or remove hooks.
  const std::vector<Entry> now = hooks();
  for (const Entry& e : now)
    if (e.hook) e.hook(list, fonts, renderer, screen);
}

size_t OverlayHooks::count() { return hooks().size(); }

}  // namespace sp
