#include "engine/async/CompletionTable.h"

#include <stdexcept>

namespace engine {

CompletionTable::CompletionTable(std::shared_ptr<MainThreadQueue> mainThread)
    : _mainThread(std::move(mainThread)) {
    if (!_mainThread) {
        throw std::logic_error("background jobs need the main-thread queue of a running application");
    }
}

std::function<void()> CompletionTable::Work(Completer complete, std::function<std::shared_ptr<void>()> job) {
    const std::uint64_t id = _nextId++;
    _completers->emplace(id, std::move(complete));
    // The work holds the table's completers weakly: a result that arrives after the table is gone is dropped,
    // and the table's end has already cancelled its task.
    return
        [id, job = std::move(job), queue = _mainThread, completers = std::weak_ptr<Completers>(_completers)] {
            std::shared_ptr<void> result;
            std::exception_ptr error;
            try {
                result = job();
            } catch (...) {
                error = std::current_exception();
            }
            queue->Post([id, result = std::move(result), error, completers] {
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
        };
}

} // namespace engine
