#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <memory>

namespace engine {

template <class T> class Task;

// A component with the lifecycle callbacks and an enabled flag.
// Order: Awake and OnEnable when its object first becomes active in the hierarchy (at once if it already is);
// Start before its first Update; OnDisable/OnEnable as it or an ancestor is deactivated and activated, or it
// is disabled and enabled; OnDisable then OnDestroy at the end of the frame in which it was destroyed
// (OnDestroy only if it ever woke). Timed routines started with StartCoroutine stop when it is disabled or
// destroyed.
class Behaviour : public Component {
public:
    using Component::Component;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled, woken and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // The program is about to quit; the last chance to save what must survive it.
    virtual void OnApplicationQuit() {}

    // Starts a timed routine owned by this behaviour's current enabled period: the routine's body (the
    // callable's own coroutine) never resumes after the behaviour is disabled, its object deactivated or
    // destroyed. Member coroutines it awaits belong to their own objects and run to their end.
    Task<void> StartCoroutine(const std::function<Task<void>()>& routine);
    // Stops every running timed routine of this behaviour.
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class Application;

    void WakeIfNeeded();
    void EnterEnabled();
    void LeaveEnabled();

    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _inEnabledState = false;
    int _registryIndex = -1;
    std::shared_ptr<char> _routineLifetime;
};

} // namespace engine
