/*
 * Orders work per key as a chain: WaitTurn swaps its own completion task into the lane's tail and
 * awaits the task it replaced, and the Holder's destructor completes its task, which lets the next
 * waiter go on. Holders refer to the lane map weakly, so one that outlives the queue skips the map
 * but still completes its task.
 */
#include "game/backend/services/EntryOperationQueue.h"

#include <utility>

namespace varmo {

struct EntryOperationQueue::Turn::Holder {
    Holder(std::weak_ptr<Lanes> lanes, std::string key, engine::CompletionSource<> ended)
        : lanes(std::move(lanes)), key(std::move(key)), ended(std::move(ended)) {}
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() {
        if (auto owner = lanes.lock()) {
            auto lane = owner->find(key);
            // The last holder of a key, waiting ones included, removes its lane, so idle keys take
            // no space.
            if (lane != owner->end() && --lane->second.holders == 0) {
                owner->erase(lane);
            }
        }
        ended.TrySetResult();
    }

    std::weak_ptr<Lanes> lanes;
    std::string key;
    engine::CompletionSource<> ended;
};

EntryOperationQueue::EntryOperationQueue() : _lanes(std::make_shared<Lanes>()) {}

engine::Task<EntryOperationQueue::Turn> EntryOperationQueue::WaitTurn(std::string key) {
    engine::CompletionSource<> ended;
    Lane& lane = (*_lanes)[key];
    engine::Task<> previous = std::exchange(lane.tail, ended.GetTask());
    ++lane.holders;
    // Made before the wait, so that a waiter torn down while it waits still passes the turn on.
    auto holder = std::make_shared<Turn::Holder>(_lanes, std::move(key), std::move(ended));
    if (previous.IsValid()) {
        co_await previous;
    }
    co_return Turn(std::move(holder));
}

} // namespace varmo
