#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

// Finds the components that handle an interface event and calls them. A handler counts when it is not being
// destroyed and, for a behaviour, is active and enabled. Events go to the nearest object at or above the hit
// that has a handler; every handler on that object receives it.
class HandlerDispatch {
public:
    template <class Handler> static bool Handles(const GameObject& object) {
        for (const auto& component : object.Components()) {
            if (Counts<Handler>(*component)) {
                return true;
            }
        }
        return false;
    }

    // The nearest object at or above start with a handler, or null.
    template <class Handler> static GameObject* Nearest(GameObject* start) {
        for (GameObject* object = start; object; object = object->Parent()) {
            if (!object->IsPendingDestroy() && Handles<Handler>(*object)) {
                return object;
            }
        }
        return nullptr;
    }

    // Calls every handler on the object; true when there was one.
    template <class Handler, class Call> static bool Send(GameObject& object, Call call) {
        bool handled = false;
        // Indexes: a handler may add components.
        for (std::size_t i = 0; i < object.Components().size(); ++i) {
            Component& component = *object.Components()[i];
            if (Counts<Handler>(component)) {
                call(dynamic_cast<Handler&>(component));
                handled = true;
            }
        }
        return handled;
    }

    // Sends to the nearest object at or above start with a handler; returns that object, or null.
    template <class Handler, class Call> static GameObject* SendUpwards(GameObject* start, Call call) {
        GameObject* target = Nearest<Handler>(start);
        if (target) {
            Send<Handler>(*target, call);
        }
        return target;
    }

private:
    template <class Handler> static bool Counts(Component& component) {
        if (component.IsPendingDestroy() || !dynamic_cast<Handler*>(&component)) {
            return false;
        }
        auto* behaviour = dynamic_cast<Behaviour*>(&component);
        return !behaviour || behaviour->isActiveAndEnabled();
    }
};

} // namespace engine
