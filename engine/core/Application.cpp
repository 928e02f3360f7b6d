/*
 * Drives the frame and the orderly end of objects. RunFrames, Advance and Run differ only in how
 * they measure time; all of them go through Step, which fixes the order of the phases. Behaviours
 * sit in a registry of raw pointers that passes walk by index, so a destroyed one leaves a null
 * slot until CompactRegistry closes the gaps late in the frame. Destruction is queued and carried
 * out after the callbacks and tasks of the frame, and a pending scene load follows it.
 */
#include "engine/core/Application.h"

#include "engine/async/CompletionSource.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace engine {

namespace {
Application* currentApplication = nullptr;
// A long stall (a debugger, a slow disk) must not jump game time by seconds at once.
constexpr double maximumDeltaTime = 1.0 / 3.0;
// Bounds a chain of scene loads asked for while loading.
constexpr int maximumLoadsPerFrame = 8;
} // namespace

Application::Application() : Application(ApplicationSettings{}) {}

Application::Application(ApplicationSettings settings)
    : _clock(std::move(settings.clock)), _backend(std::move(settings.backend)),
      _mainThread(std::make_shared<MainThreadQueue>()), _scheduler(std::make_unique<TaskScheduler>()),
      _previous(currentApplication) {
    if (!_clock) {
        auto manual = std::make_unique<ManualClock>();
        // _clock owns the clock; this second pointer lets RunFrames and Advance move it, and being
        // null marks a clock that runs by itself.
        _manualClock = manual.get();
        _clock = std::move(manual);
    } else {
        _manualClock = dynamic_cast<ManualClock*>(_clock.get());
    }
    SetTargetFrameRate(settings.targetFrameRate);
    // Read here so that the first frame is measured from construction and not from the clock's
    // zero.
    _lastClockReading = _clock->Now();
    currentApplication = this;
    MainThreadQueue::SetCurrent(_mainThread);
}

// Applications nest through the raw pointer _previous, so the newest must be destroyed first. The
// current pointer is switched back late, so that callbacks run during teardown still find this
// application.
Application::~Application() {
    // Objects first, with their callbacks, while tasks and tweens can still be cancelled cleanly.
    DestroyAllObjects();
    _tweens.KillAll();
    _scheduler.reset();
    _mainThread->Close();
    MainThreadQueue::SetCurrent(nullptr);
    currentApplication = _previous;
    if (_previous) {
        MainThreadQueue::SetCurrent(_previous->_mainThread);
    }
}

Application& Application::Current() {
    if (!currentApplication) {
        throw std::logic_error("no application is running");
    }
    return *currentApplication;
}

bool Application::HasCurrent() {
    return currentApplication != nullptr;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // Must stay above zero, because frame times are computed as 1 / rate.
    _targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
}

void Application::SetScreenSize(int width, int height) {
    _screenWidth = width > 0 ? width : 1;
    _screenHeight = height > 0 ? height : 1;
}

void Application::RunFrames(int count) {
    double frameTime = 1.0 / _targetFrameRate;
    for (int i = 0; i < count; ++i) {
        if (_manualClock) {
            // The clock moves before Step, which stores its reading as the end of this frame.
            _manualClock->Advance(frameTime);
            Step(frameTime);
        } else {
            double now = _clock->Now();
            Step(now - _lastClockReading);
        }
    }
}

void Application::Advance(double seconds) {
    double frameTime = 1.0 / _targetFrameRate;
    // The small addition keeps a quotient such as 5.9999999999 from losing a frame. At 60 frames
    // per second, Advance(0.02) gives floor(1.2) = 1 whole frame and then one of about 0.0033
    // seconds; a rest below 1e-9 is rounding and is dropped.
    auto whole = static_cast<int>(std::floor(seconds / frameTime + 1e-9));
    RunFrames(whole);
    double rest = seconds - whole * frameTime;
    if (rest > 1e-9) {
        if (_manualClock) {
            _manualClock->Advance(rest);
        }
        Step(rest);
    }
}

void Application::Run() {
    using namespace std::chrono;
    // Tested between frames, so the frame that asks to quit still runs to its end.
    while (!_quitRequested) {
        double frameStart = _clock->Now();
        if (_manualClock) {
            RunFrames(1);
        } else {
            Step(frameStart - _lastClockReading);
        }
        double budget = 1.0 / _targetFrameRate;
        double spent = _clock->Now() - frameStart;
        // Sleeps only for what is left of the frame: at 60 per second, 10 ms of work leaves about
        // 6.7 ms. A manual clock never waits, so such runs go as fast as they can.
        if (!_manualClock && spent < budget) {
            std::this_thread::sleep_for(duration<double>(budget - spent));
        }
    }
    NotifyQuit();
}

void Application::Step(double realSeconds) {
    _lastClockReading = _clock->Now();
    _unscaledDeltaTime = std::max(realSeconds, 0.0);
    // The cap comes before the scale and touches game time only. After a 2 second stall at scale
    // 1, game time moves by a third of a second while unscaled time moves by 2.
    _deltaTime = std::min(_unscaledDeltaTime, maximumDeltaTime) * _timeScale;
    _gameTime += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;
    ++_frame;
    _scheduler->BeginFrame(_frame, _gameTime, _unscaledTime);

    if (_backend) {
        _backend->PollInput(*this);
    }
    _input.BeginFrame();
    _inputArrived.Raise(_input);
    RunUpdate();
    RunTaskPhase();
    _tweens.Update(_deltaTime, _unscaledDeltaTime);
    RunLateUpdate();
    _scheduler->RunEndOfFrame();
    // End-of-frame work can make more tasks ready; they run now, so what they destroy still goes
    // in this frame.
    RunTaskPhase();
    ProcessDestroyQueue();
    ProcessSceneLoad();
    // Comes after destruction and scene load, since both can leave holes, and outside any pass,
    // since it renumbers the slots.
    CompactRegistry();
    if (_backend) {
        _backend->Render(*this);
    }
}

void Application::RunTaskPhase() {
    // Posted work can complete tasks and resumed tasks can post work: run both until neither has any.
    while (_mainThread->Drain() + _scheduler->RunReady() > 0) {
    }
}

template <class Callback> void Application::ForEachBehaviour(Callback callback) {
    // Behaviours woken during the pass join from the next one; destroyed ones stay valid until the frame
    // ends.
    std::size_t count = _behaviours.size();
    // Walked by index because a callback may register behaviours and make the vector reallocate,
    // which would break iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = _behaviours[i];
        if (behaviour && behaviour->isActiveAndEnabled() && !behaviour->IsPendingDestroy()) {
            callback(*behaviour);
        }
    }
}

void Application::RunUpdate() {
    ForEachBehaviour([](Behaviour& behaviour) {
        if (!behaviour._started) {
            // Set before the call, so Start runs once even if it throws.
            behaviour._started = true;
            RunGuarded("Start", behaviour, [&] { behaviour.Start(); });
            // Start may have disabled or destroyed its own behaviour, which must then get no
            // Update.
            if (!behaviour.isActiveAndEnabled() || behaviour.IsPendingDestroy()) {
                return;
            }
        }
        RunGuarded("Update", behaviour, [&] { behaviour.Update(); });
    });
}

void Application::RunLateUpdate() {
    ForEachBehaviour([](Behaviour& behaviour) {
        // A behaviour woken after this frame's update pass has not had Start yet and waits for it.
        if (behaviour._started) {
            RunGuarded("LateUpdate", behaviour, [&] { behaviour.LateUpdate(); });
        }
    });
}

void Application::SetFocus(bool focused) {
    // Stored first, so callbacks that ask IsFocused get the new value.
    _focused = focused;
    ForEachBehaviour([focused](Behaviour& behaviour) {
        RunGuarded("OnApplicationFocus", behaviour, [&] { behaviour.OnApplicationFocus(focused); });
    });
}

void Application::SetPaused(bool paused) {
    _paused = paused;
    ForEachBehaviour([paused](Behaviour& behaviour) {
        RunGuarded("OnApplicationPause", behaviour, [&] { behaviour.OnApplicationPause(paused); });
    });
}

void Application::DestroyAllObjects() {
    DestroyAllIn(_scenes.ActiveScene());
    DestroyAllIn(_scenes.PersistentScene());
    // Run at once instead of at the end of a frame, because the destructor has no further frame.
    ProcessDestroyQueue();
}

void Application::NotifyQuit() {
    ForEachBehaviour([](Behaviour& behaviour) {
        RunGuarded("OnApplicationQuit", behaviour, [&] { behaviour.OnApplicationQuit(); });
    });
}

void Application::Register(Behaviour& behaviour) {
    behaviour._registryIndex = static_cast<int>(_behaviours.size());
    _behaviours.push_back(&behaviour);
}

// The slot is emptied, not erased, so a pass under way keeps its indices. The index -1 makes a
// repeated call harmless.
void Application::Unregister(Behaviour& behaviour) {
    if (behaviour._registryIndex >= 0) {
        _behaviours[static_cast<std::size_t>(behaviour._registryIndex)] = nullptr;
        behaviour._registryIndex = -1;
        _registryHasHoles = true;
    }
}

void Application::CompactRegistry() {
    if (!_registryHasHoles) {
        return;
    }
    // Keeps the order of registration, which is the order of callbacks: A, null, C becomes A, C
    // and C's index goes from 2 to 1.
    _behaviours.erase(std::remove(_behaviours.begin(), _behaviours.end(), nullptr), _behaviours.end());
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        _behaviours[i]->_registryIndex = static_cast<int>(i);
    }
    _registryHasHoles = false;
}

void Application::QueueDestroy(GameObject& object) {
    _destroyQueue.push_back({Ref<GameObject>(object), {}});
}

void Application::QueueDestroy(Component& component) {
    _destroyQueue.push_back({{}, Ref<Component>(component)});
}

void Application::RunDestroyCallbacks(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!behaviour) {
        return;
    }
    // OnDisable comes before OnDestroy, and a behaviour that never woke gets no OnDestroy.
    behaviour->LeaveEnabled();
    if (behaviour->_awoken) {
        RunGuarded("OnDestroy", *behaviour, [&] { behaviour->OnDestroy(); });
    }
    Unregister(*behaviour);
}

void Application::RunDestroyCallbacks(GameObject& object) {
    // The size is read again on each round because callbacks may change the list. An object's own
    // components are told before its children.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        RunDestroyCallbacks(*object._components[i]);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        RunDestroyCallbacks(*object._children[i]);
    }
}

void Application::DestroyNow(GameObject& object) {
    object.MarkPendingDestroy();
    // The whole subtree gets its callbacks before any of it is freed, so they can still reach each
    // other.
    RunDestroyCallbacks(object);
    std::unique_ptr<GameObject> owned = object.DetachFromParent();
    owned.reset();
}

void Application::ProcessDestroyQueue() {
    // Callbacks may destroy more; the queue grows while it is walked.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
        // A copy, since a callback that queues more may reallocate the vector under a reference.
        PendingDestroy entry = _destroyQueue[i];
        if (GameObject* object = entry.object.Get()) {
            DestroyNow(*object);
        } else if (Component* component = entry.component.Get()) {
            RunDestroyCallbacks(*component);
            auto& components = component->gameObject()._components;
            // Looked up only after the callbacks, which may have changed the list. Erasing the
            // entry frees the component.
            auto found = std::find_if(components.begin(), components.end(),
                                      [component](const auto& item) { return item.get() == component; });
            if (found != components.end()) {
                components.erase(found);
            }
        }
    }
    _destroyQueue.clear();
}

void Application::DestroyAllIn(Scene& scene) {
    for (const auto& root : scene._roots) {
        // Skipping marked roots keeps one from being queued twice.
        if (!root->_pendingDestroy) {
            root->MarkPendingDestroy();
            QueueDestroy(*root);
        }
    }
}

void Application::ProcessSceneLoad() {
    // A builder may itself ask for a load, which the next round picks up; beyond the limit it
    // stays pending until the next frame.
    for (int load = 0; load < maximumLoadsPerFrame && _scenes.HasPendingLoad(); ++load) {
        std::string name;
        std::vector<CompletionSource<void>> waiting;
        _scenes.TakePendingLoad(name, waiting);
        DestroyAllIn(_scenes.ActiveScene());
        // The old scene's objects go while it is still the active one; the persistent scene is
        // left alone.
        ProcessDestroyQueue();
        _scenes.Activate(std::make_unique<Scene>(name));
        try {
            _scenes.BuilderOf(name)(_scenes.ActiveScene());
        } catch (const std::exception& error) {
            Log::Error("Building the scene " + name + " failed: " + error.what());
            for (auto& source : waiting) {
                source.TrySetException(std::current_exception());
            }
            // The old scene is already gone, so the new one stays active with whatever was built.
            // A failed load counts towards the limit too.
            continue;
        }
        for (auto& source : waiting) {
            source.TrySetResult();
        }
    }
}

} // namespace engine
