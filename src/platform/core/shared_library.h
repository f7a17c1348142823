#pragma once
// Libraries opened at run time (dlopen) rather than linked: one that pulls in dozens of others
// costs every start their loading and relocation, though a run may never need it.
#include <string>

namespace sp {

// The library, kept open; nullptr, with the loader's message in error, when it cannot be opened.
void* openSharedLibrary(const std::string& soname, std::string& error);
void closeSharedLibrary(void* library);

// The function of that name in the library; false, with error naming both, when it has none.
void* findSharedSymbol(void* library, const std::string& soname, const char* name, std::string& error);
template <class Fn>
bool findSharedFunction(void* library, const std::string& soname, const char* name, Fn& fn, std::string& error) {
  fn = reinterpret_cast<Fn>(findSharedSymbol(library, soname, name, error));
  return fn != nullptr;
}

// A library's table of functions, opened once per process by `open(api, error)` (each caller's
// lambda its own table); nullptr, with the reason in error, when it could not be opened.
template <class Api, class Open>
const Api* openOnce(Open open, std::string& error) {
  struct Loaded {
    Api api;
    std::string error;
    bool ok = false;
  };
  static const Loaded loaded = [&] {
    Loaded l;
    l.ok = open(l.api, l.error);
    return l;
  }();
  if (!loaded.ok) error = loaded.error;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace sp
