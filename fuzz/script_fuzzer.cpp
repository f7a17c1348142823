// The automation driver on a bare headless engine: any script text ends, with a status.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "platform/automation/driver.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sp::Log::setEchoToStderr(false);
  sp::Log::clear();
  sp::Engine engine;
  std::ostringstream out, err;
  // Waits of any length are fine: the run stops after a few hundred frames.
  int frames = 0;
  sp::AutomationDriver::Hooks hooks;
  hooks.stopRequested = [&frames] { return ++frames > 300; };
  sp::AutomationDriver driver(engine, out, hooks);
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  driver.run(script, err);
  return 0;
}
