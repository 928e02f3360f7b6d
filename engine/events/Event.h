#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/core/Guarded.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription of one event; removing it twice, or from another event, changes nothing.
struct SubscriptionId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SubscriptionId&) const = default;
};

// A multicast signal. A raise runs the handlers that were subscribed when it began, in subscription order:
// a handler added during a raise runs from the next raise on, and one removed during a raise does not run
// afterwards. A handler may be bound to an owner and is skipped (and dropped) once the owner is destroyed.
// The game's static events are static members of this type on the class that raises them. Main thread only.
template <class... Args> class Event {
public:
    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(std::function<void(Args...)> handler) {
        return Add(std::move(handler), nullptr);
    }
    // The handler lives only as long as its owner.
    SubscriptionId Subscribe(const AsyncOwner& owner, std::function<void(Args...)> handler) {
        return Add(std::move(handler), &owner);
    }

    void Unsubscribe(SubscriptionId id) {
        auto& handlers = _core->handlers;
        auto found =
            std::find_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h->id == id; });
        if (found != handlers.end()) {
            (*found)->removed = true;
            handlers.erase(found);
        }
    }

    void Raise(Args... args) {
        // Keep the core alive: a handler may clear the event's owner.
        std::shared_ptr<Core> core = _core;
        std::vector<std::shared_ptr<Handler>> snapshot = core->handlers;
        bool ownerDied = false;
        for (const auto& handler : snapshot) {
            if (handler->removed) {
                continue;
            }
            if (handler->hasOwner && handler->owner.expired()) {
                ownerDied = true;
                continue;
            }
            // A faulty handler is logged and skipped; the others still hear the event.
            RunGuarded("an event handler", [&] { handler->callback(args...); });
        }
        if (ownerDied) {
            DropOrphans();
        }
    }

    int HandlerCount() const { return static_cast<int>(_core->handlers.size()); }
    // Drops every handler; tests reset static events with it.
    void Clear() {
        for (const auto& handler : _core->handlers) {
            handler->removed = true;
        }
        _core->handlers.clear();
    }

    // Unsubscribes automatically when it goes out of scope; keep one as a member to tie a handler to an
    // object's life. Safe if the event dies first.
    class ScopedSubscription {
    public:
        ScopedSubscription() = default;
        ScopedSubscription(Event& event, SubscriptionId id) : _core(event._core), _id(id) {}
        ScopedSubscription(ScopedSubscription&& other) noexcept
            : _core(std::move(other._core)), _id(std::exchange(other._id, {})) {}
        ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
            if (this != &other) {
                Reset();
                _core = std::move(other._core);
                _id = std::exchange(other._id, {});
            }
            return *this;
        }
        ~ScopedSubscription() { Reset(); }
        void Reset() {
            if (auto core = _core.lock()) {
                auto& handlers = core->handlers;
                auto found = std::find_if(handlers.begin(), handlers.end(),
                                          [this](const auto& h) { return h->id == _id; });
                if (found != handlers.end()) {
                    (*found)->removed = true;
                    handlers.erase(found);
                }
            }
            _core.reset();
            _id = {};
        }
        bool IsActive() const { return !_core.expired() && static_cast<bool>(_id); }

    private:
        std::weak_ptr<typename Event::Core> _core;
        SubscriptionId _id;
    };

    ScopedSubscription SubscribeScoped(std::function<void(Args...)> handler) {
        return ScopedSubscription(*this, Subscribe(std::move(handler)));
    }

private:
    struct Handler {
        SubscriptionId id;
        std::function<void(Args...)> callback;
        std::weak_ptr<void> owner;
        bool hasOwner = false;
        bool removed = false;
    };
    struct Core {
        std::vector<std::shared_ptr<Handler>> handlers;
        std::uint64_t nextId = 1;
    };

    SubscriptionId Add(std::function<void(Args...)> callback, const AsyncOwner* owner) {
        auto handler = std::make_shared<Handler>();
        handler->id = SubscriptionId{_core->nextId++};
        handler->callback = std::move(callback);
        if (owner) {
            handler->owner = owner->LifetimeToken();
            handler->hasOwner = true;
        }
        _core->handlers.push_back(handler);
        return handler->id;
    }

    void DropOrphans() {
        auto& handlers = _core->handlers;
        handlers.erase(std::remove_if(handlers.begin(), handlers.end(),
                                      [](const auto& h) { return h->hasOwner && h->owner.expired(); }),
                       handlers.end());
    }

    std::shared_ptr<Core> _core;
};

} // namespace engine
