#pragma once
// <coroutine>; a standard library that has only <experimental/coroutine> (emscripten's libc++)
// gets its names brought into std, where the compiler looks for them too.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
