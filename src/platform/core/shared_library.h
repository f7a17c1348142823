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

}  // namespace sp
