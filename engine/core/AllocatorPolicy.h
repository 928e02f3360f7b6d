#pragma once

namespace engine {

// How the program asks the C library's allocator to hold memory. Pictures are large blocks that live as long
// as a chapter. By default glibc raises the size above which a block gets a mapping of its own each time
// such a block is freed, so once a chapter closes, pictures of that size come from the heap, where freed
// space stays resident; and every thread that decodes gets an arena of its own that keeps what it freed. A
// fixed threshold and one arena return a closed chapter's pictures, and a decode's scratch, to the system.
// Call once at start-up, before any thread starts.
void ApplyAllocatorPolicy();

} // namespace engine
