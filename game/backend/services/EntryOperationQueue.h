#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace varmo {

// Lets the read-modify-write operations on one user-record entry run one after another, in the order they
// asked, while operations on other entries run freely. An add reads the database and writes in two awaited
// steps; without a turn, two overlapping adds would both write a sum computed from the same read.
class EntryOperationQueue {
public:
    // Held while an operation runs; the next operation on the key starts once every copy is gone.
    class Turn {
    private:
        friend class EntryOperationQueue;
        struct Holder;
        explicit Turn(std::shared_ptr<Holder> holder) : _holder(std::move(holder)) {}

        std::shared_ptr<Holder> _holder;
    };

    EntryOperationQueue();

    // Completes with the key's turn once every earlier turn of that key has ended.
    engine::Task<Turn> WaitTurn(std::string key);

private:
    struct Lane {
        engine::Task<> tail;
        int holders = 0;
    };
    using Lanes = std::unordered_map<std::string, Lane>;

    // Shared with the turns, which may outlive the queue inside coroutine frames that are torn down later.
    std::shared_ptr<Lanes> _lanes;
};

} // namespace varmo
