// The task-memory allocator: the C heap of the process, shared by every
// library through this one runtime.
#include "platform/com/taskmem.h"

#include <cstdlib>

namespace platform::com {

void *taskMemAlloc(std::size_t size) { return std::malloc(size); }
void *taskMemRealloc(void *block, std::size_t size) { return std::realloc(block, size); }
void taskMemFree(void *block) { std::free(block); }

} // namespace platform::com
