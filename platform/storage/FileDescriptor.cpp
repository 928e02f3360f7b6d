/*
 * Closes an owned descriptor exactly once: a move leaves -1 in the source, whose destructor then
 * closes nothing.
 */
#include "platform/storage/FileDescriptor.h"

#include <unistd.h>
#include <utility>

namespace platform {

FileDescriptor::~FileDescriptor() {
    if (_descriptor >= 0) {
        close(_descriptor);
    }
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this check a self-move would close the descriptor and keep its stale number.
    if (this != &other) {
        if (_descriptor >= 0) {
            close(_descriptor);
        }
        _descriptor = std::exchange(other._descriptor, -1);
    }
    return *this;
}

} // namespace platform
