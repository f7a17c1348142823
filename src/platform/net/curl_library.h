#pragma once
// libcurl, opened with dlopen at the first request rather than linked: with its TLS, Kerberos
// and LDAP libraries it is some 4.5 MiB that every start would map, and a level run fetches
// nothing.
#define CURL_DISABLE_TYPECHECK 1  // its checking macros would stand in for the calls through the table
#include <curl/curl.h>

#include <string>

namespace sp::curl {

#define SP_CURL_FUNCTIONS(X)  \
  X(curl_global_init)         \
  X(curl_multi_init)          \
  X(curl_multi_cleanup)       \
  X(curl_multi_add_handle)    \
  X(curl_multi_remove_handle) \
  X(curl_multi_perform)       \
  X(curl_multi_info_read)     \
  X(curl_easy_init)           \
  X(curl_easy_setopt)         \
  X(curl_easy_getinfo)        \
  X(curl_easy_cleanup)        \
  X(curl_easy_strerror)

struct Api {
#define SP_CURL_POINTER(fn) decltype(&::fn) fn = nullptr;
  SP_CURL_FUNCTIONS(SP_CURL_POINTER)
#undef SP_CURL_POINTER
};

// libcurl's soname has stayed at 4 since 2006.
inline constexpr const char* kSoname = "libcurl.so.4";

// Opens the library and finds every function; false, with the reason in error, when either is
// missing. The library stays loaded for the life of the process.
bool open(const char* soname, Api& api, std::string& error);

// The process's libcurl, opened on the first call and kept; nullptr, with the reason in error,
// when it cannot be (then every request fails with that reason).
const Api* api(std::string& error);

}  // namespace sp::curl
