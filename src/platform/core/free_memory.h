#pragma once
// Memory the C library keeps after free() (glibc holds on to it), given back to the system.

namespace sp {

// A no-op where the C library has no such call (Android's bionic, emscripten's musl).
void returnFreedMemory();

}  // namespace sp
