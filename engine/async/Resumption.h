#pragma once

#include <coroutine>
#include <memory>

namespace engine {

// A suspended coroutine waiting to continue, with the owner it must not outlive.
// Whoever holds a Resumption owns the suspended frame: it either resumes it or destroys it.
struct Resumption {
    std::coroutine_handle<> handle;
    std::weak_ptr<void> owner;
    bool hasOwner = false;

    bool OwnerAlive() const { return !hasOwner || !owner.expired(); }

    // Resumes the coroutine, or destroys it when its owner is gone.
    void Run();
    // Destroys the coroutine without resuming it (shutdown).
    void Discard();
};

} // namespace engine
