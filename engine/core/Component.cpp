/*
 * Answers for a component what depends on its owning object: the transform and the destruction
 * state.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return _gameObject.transform();
}

bool Component::IsPendingDestroy() const {
    return _pendingDestroy || _gameObject.IsPendingDestroy();
}

} // namespace engine
