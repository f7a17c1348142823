/*
 * Thin wrappers over the dynamic loader that turn its failures into a null result and an error
 * text.
 */
#include "platform/core/shared_library.h"

#include <dlfcn.h>

namespace sp {

void* openSharedLibrary(const std::string& soname, std::string& error) {
  // RTLD_NOW makes unresolved functions fail here rather than at their first call.
  void* library = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // dlerror() clears its message when read, so it is called once and kept.
    const char* why = dlerror();
    error = why ? why : soname + ": cannot be opened";
  }
  return library;
}

void closeSharedLibrary(void* library) {
  if (library) dlclose(library);
}

void* findSharedSymbol(void* library, const std::string& soname, const char* name, std::string& error) {
  void* symbol = dlsym(library, name);
  if (!symbol) error = soname + " has no " + name;
  return symbol;
}

}  // namespace sp
