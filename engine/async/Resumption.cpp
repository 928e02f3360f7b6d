/*
 * Resumes or destroys a suspended coroutine at most once, clearing the handle first so that a
 * second call does nothing.
 */
#include "engine/async/Resumption.h"

#include <utility>

namespace engine {

void Resumption::Run() {
    auto frame = std::exchange(handle, nullptr);
    if (!frame) {
        return;
    }
    if (OwnerAlive()) {
        frame.resume();
    } else {
        frame.destroy();
    }
}

void Resumption::Discard() {
    if (auto frame = std::exchange(handle, nullptr)) {
        frame.destroy();
    }
}

} // namespace engine
