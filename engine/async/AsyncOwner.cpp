/*
 * Keeps each thread's open owner scopes as a chain linked through _previous; they must close in
 * reverse order of opening.
 */
#include "engine/async/AsyncOwner.h"

namespace engine {

namespace {
thread_local const OwnerScope* currentScope = nullptr;
}

OwnerScope::OwnerScope(std::weak_ptr<void> owner) : _owner(std::move(owner)), _previous(currentScope) {
    currentScope = this;
}

OwnerScope::~OwnerScope() {
    currentScope = _previous;
}

const std::weak_ptr<void>* OwnerScope::Current() {
    return currentScope ? &currentScope->_owner : nullptr;
}

} // namespace engine
