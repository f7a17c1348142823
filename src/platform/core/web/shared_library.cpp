#include "platform/core/shared_library.h"

// A page cannot load libraries at run time: what the game opens so on the desktop is linked
// into the page or has a browser backend of its own, and anything else is simply missing.
namespace sp {

void* openSharedLibrary(const std::string& soname, std::string& error) {
  error = soname + ": not available in the browser";
  return nullptr;
}

void closeSharedLibrary(void*) {}

void* findSharedSymbol(void*, const std::string& soname, const char* name, std::string& error) {
  error = soname + " has no " + name;
  return nullptr;
}

}  // namespace sp
