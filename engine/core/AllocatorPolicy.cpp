#include "engine/core/AllocatorPolicy.h"

#include <malloc.h>

namespace engine {
namespace {

// Glibc's own starting threshold; setting it keeps it from moving.
constexpr int OwnMappingAboveBytes = 128 * 1024;

} // namespace

void ApplyAllocatorPolicy() {
    mallopt(M_MMAP_THRESHOLD, OwnMappingAboveBytes);
    mallopt(M_ARENA_MAX, 1);
}

} // namespace engine
