// The task-memory allocator: memory that one side of an interface allocates
// and the other side frees (for example an array of identifiers returned
// through an out-parameter).
#pragma once

#include <cstddef>

namespace platform::com {

// Null when memory runs out (and may be null for size 0).
void *taskMemAlloc(std::size_t size);
void *taskMemRealloc(void *block, std::size_t size);
// Null is ignored.
void taskMemFree(void *block);

} // namespace platform::com
