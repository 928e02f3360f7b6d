#pragma once

#include "engine/async/Task.h"

namespace engine {

// Turns a callback into a task: the callback sets the result, awaiters of GetTask() continue.
// The first result stands; later ones are ignored and return false. Copies share one source; when the last
// copy goes without a result, the task is cancelled so that no awaiter waits forever.
template <class T = void> class CompletionSource {
public:
    CompletionSource() : _core(std::make_shared<Core>()) {}

    Task<T> GetTask() const { return Task<T>(_core->state); }
    bool IsCompleted() const { return _core->state->done; }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        if (_core->state->done) {
            return false;
        }
        _core->state->value.emplace(std::move(value));
        _core->state->Finish();
        return true;
    }

    bool TrySetResult() requires std::is_void_v<T> {
        if (_core->state->done) {
            return false;
        }
        _core->state->Finish();
        return true;
    }

    bool TrySetException(std::exception_ptr error) {
        if (_core->state->done) {
            return false;
        }
        _core->state->Fail(std::move(error));
        return true;
    }

    bool TrySetCancelled() { return TrySetException(std::make_exception_ptr(TaskCancelled())); }

private:
    struct Core {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        ~Core() {
            if (!state->done) {
                state->Fail(std::make_exception_ptr(TaskCancelled()));
            }
        }
    };
    std::shared_ptr<Core> _core;
};

} // namespace engine
