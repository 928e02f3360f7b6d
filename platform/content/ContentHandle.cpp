/*
 * Gives all copies of a handle one shared State, so a Release through one copy is seen by the
 * others. Reads of the task and progress go through IsValid first, which covers both a default
 * handle and a released one.
 */
#include "platform/content/ContentHandle.h"

#include <utility>

namespace platform {

ContentHandle::ContentHandle(std::string key, AssetTask task,
                             std::shared_ptr<const std::atomic<double>> downloaded)
    : _state(std::make_shared<State>(State{std::move(key), std::move(task), std::move(downloaded)})) {}

double ContentHandle::DownloadedFraction() const {
    return IsValid() ? _state->downloaded->load() : 0.0;
}

// Tests _state rather than IsValid, so the key stays readable after Release. The static empty
// string gives a default handle something to refer to.
const std::string& ContentHandle::Key() const {
    static const std::string none;
    return _state ? _state->key : none;
}

ContentHandle::AssetTask ContentHandle::GetTask() const {
    return IsValid() ? _state->task : AssetTask();
}

void ContentHandle::Release() {
    if (IsValid()) {
        _state->released = true;
        // Keep the failure observed: a released load nobody awaits must not be logged as unhandled.
        _state->task.MarkObserved();
        // An empty task replaces the load's, so the shared state no longer keeps the asset alive.
        _state->task = AssetTask();
    }
}

} // namespace platform
