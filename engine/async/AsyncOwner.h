#pragma once

#include <memory>

namespace engine {

// Something that owns the coroutines started by its member functions, and that weak handles can point at.
// Its lifetime token expires when it is destroyed; a suspended coroutine whose owner's token has expired is
// destroyed instead of resumed, so no continuation ever runs into a dead object.
// A copy is a new owner with a token of its own.
class AsyncOwner {
public:
    AsyncOwner() : _lifetime(std::make_shared<char>()) {}
    AsyncOwner(const AsyncOwner&) : AsyncOwner() {}
    AsyncOwner& operator=(const AsyncOwner&) { return *this; }
    virtual ~AsyncOwner() = default;

    std::weak_ptr<void> LifetimeToken() const { return _lifetime; }

private:
    std::shared_ptr<char> _lifetime;
};

// While alive, coroutines that are not member functions of an owner (lambdas, free functions) started on
// this thread are owned by the given token. Timed routines of a behaviour use it.
class OwnerScope {
public:
    explicit OwnerScope(std::weak_ptr<void> owner);
    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

    // The owner that a coroutine starting now on this thread takes, if any scope is open.
    static const std::weak_ptr<void>* Current();

private:
    std::weak_ptr<void> _owner;
    const OwnerScope* _previous;
};

} // namespace engine
