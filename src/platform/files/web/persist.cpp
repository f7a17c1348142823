#include "platform/files/persist.h"

#include <emscripten.h>

namespace sp {

namespace {
std::function<void()>& flushBeforeHiding() {
  static std::function<void()> flush;
  return flush;
}
}  // namespace

// The page's Module.skyparkPersist writes the mounted directory back (one write at a time, one
// more when asked meanwhile) and says once when the browser refuses it.
void persistDataDir() {
  EM_ASM({
    if (Module.skyparkPersist) Module.skyparkPersist();
  });
}

void setPersistFlush(std::function<void()> flush) { flushBeforeHiding() = std::move(flush); }

}  // namespace sp

// Called by the page when it is hidden (another tab, the phone's home screen, closing).
extern "C" EMSCRIPTEN_KEEPALIVE void skypark_page_hidden() {
  if (sp::flushBeforeHiding()) sp::flushBeforeHiding()();
  sp::persistDataDir();
}
