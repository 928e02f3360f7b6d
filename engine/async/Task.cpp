/*
 * Ends a task's shared state: Finish hands waiting coroutines to the scheduler, and the destructor
 * discards any left and logs an unobserved failure, except a cancellation.
 */
#include "engine/async/Task.h"

#include "engine/core/Log.h"

namespace engine::detail {

TaskStateBase::~TaskStateBase() {
    for (Resumption& resumption : _continuations) {
        resumption.Discard();
    }
    if (!error || observed) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const TaskCancelled&) {
    } catch (const std::exception& exception) {
        Log::Error(std::string("Unhandled exception in a task: ") + exception.what());
    } catch (...) {
        Log::Error("Unhandled exception in a task of an unknown type");
    }
}

void TaskStateBase::Finish() {
    done = true;
    std::vector<Resumption> continuations;
    // Emptying the member first means the destructor finds none of these awaiters to discard
    // again.
    continuations.swap(_continuations);
    TaskScheduler* scheduler = TaskScheduler::Current();
    for (Resumption& resumption : continuations) {
        if (scheduler) {
            // An awaiter counts as an observer even if its owner died before it could look.
            observed = true;
            scheduler->Schedule(std::move(resumption));
        } else {
            // Nothing could resume the frame without a scheduler; destroying a task's coroutine
            // cancels that task in turn.
            resumption.Discard();
        }
    }
}

} // namespace engine::detail
