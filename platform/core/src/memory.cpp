/*
 * Asks glibc malloc_trim to give free heap pages back.
 */
#include "plat/memory.h"

#include <malloc.h>

namespace plat {

void ReturnFreeMemory() { malloc_trim(0); }

}  // namespace plat
