/*
 * Trims glibc's heap with no spare padding; elsewhere does nothing.
 */
#include "platform/core/free_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sp {

void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace sp
