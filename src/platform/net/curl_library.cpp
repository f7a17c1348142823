/*
 * Loads libcurl at run time and fills a table of its functions; api() hands out the table that
 * openOnce() got from open().
 */
#include "platform/net/curl_library.h"

#include "platform/core/shared_library.h"

namespace sp::curl {

bool open(const char* soname, Api& api, std::string& error) {
  void* library = openSharedLibrary(soname, error);
  if (!library) return false;
#define SP_CURL_FIND(fn)                                                \
  if (!findSharedFunction(library, soname, #fn, api.fn, error)) { \
    closeSharedLibrary(library);                                        \
    return false;                                                       \
  }
  // Expands to one lookup per listed function; the first miss closes the library, so api is usable
  // only after true.
  SP_CURL_FUNCTIONS(SP_CURL_FIND)
#undef SP_CURL_FIND
  return true;
}

const Api* api(std::string& error) {
  return openOnce<Api>([](Api& a, std::string& why) { return open(kSoname, a, why); }, error);
}

}  // namespace sp::curl
