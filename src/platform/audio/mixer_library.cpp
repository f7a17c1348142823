/*
 * Fills a table of function pointers from a library loaded at run time, one lookup per name in
 * SP_MIXER_FUNCTIONS.
 */
#include "platform/audio/mixer_library.h"

#include "platform/core/shared_library.h"

namespace sp::mixer {

bool open(const char* soname, Api& api, std::string& error) {
  void* library = openSharedLibrary(soname, error);
  if (!library) return false;
// The name serves as both symbol and field. A failed lookup closes the library, so pointers
// already stored must not be used.
#define SP_MIXER_FIND(fn)                                                \
  if (!findSharedFunction(library, soname, #fn, api.fn, error)) { \
    closeSharedLibrary(library);                                         \
    return false;                                                        \
  }
  SP_MIXER_FUNCTIONS(SP_MIXER_FIND)
#undef SP_MIXER_FIND
  return true;
}

const Api* api(std::string& error) {
  return openOnce<Api>([](Api& a, std::string& why) { return open(kSoname, a, why); }, error);
}

}  // namespace sp::mixer
