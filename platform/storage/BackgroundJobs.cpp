#include "platform/storage/BackgroundJobs.h"

#include <stdexcept>

namespace platform {

BackgroundJobs::BackgroundJobs(std::shared_ptr<engine::MainThreadQueue> mainThread)
    : _mainThread(std::move(mainThread)) {
    if (!_mainThread) {
        throw std::logic_error("Background jobs need the main-thread queue of a running application");
    }
}

// The worker is the last member, so it is joined first, while the completers still exist; they are then
// released here on the main thread, which cancels the tasks that never got their results.
BackgroundJobs::~BackgroundJobs() = default;

void BackgroundJobs::Enqueue(std::uint64_t id, std::function<std::shared_ptr<void>()> job) {
    _worker.Enqueue(
        [id, job = std::move(job), queue = _mainThread, completers = std::weak_ptr<Completers>(_completers)] {
            std::shared_ptr<void> result;
            std::exception_ptr error;
            try {
                result = job();
            } catch (...) {
                error = std::current_exception();
            }
            queue->Post([id, result, error, completers] {
                const auto live = completers.lock();
                if (!live) {
                    return;
                }
                const auto found = live->find(id);
                if (found == live->end()) {
                    return;
                }
                Completer complete = std::move(found->second);
                live->erase(found);
                complete(result, error);
            });
        });
}

} // namespace platform
