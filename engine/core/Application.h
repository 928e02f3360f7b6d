#pragma once

#include "engine/async/TaskScheduler.h"
#include "engine/core/Backend.h"
#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/events/Event.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class MainThreadQueue;
class Scene;

struct ApplicationSettings {
    // Defaults to a manual clock: frames advance only when told (tests, headless runs).
    std::unique_ptr<Clock> clock;
    // Defaults to none: no window, nothing drawn.
    std::unique_ptr<Backend> backend;
    int targetFrameRate = 60;
};

// The running game: owns the scenes, the scheduler of suspended tasks, the main-thread queue, the tweens
// and the template registry, and runs the frame:
// input, Update, resumed tasks and timed routines, tweens, LateUpdate, end-of-frame work, deferred
// destruction, scene load, render. One application exists at a time; tests make a fresh one each.
class Application {
public:
    Application();
    explicit Application(ApplicationSettings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static bool HasCurrent();

    SceneManager& Scenes() { return _scenes; }
    Templates& TemplateRegistry() { return _templates; }
    TweenManager& Tweens() { return _tweens; }
    TaskScheduler& Scheduler() { return *_scheduler; }
    MainThreadQueue& MainThread() { return *_mainThread; }
    Input& GetInput() { return _input; }
    // Raised in the input phase of every frame, after this frame's input is in place; the interface's
    // event system and other input readers subscribe.
    Event<const Input&>& InputArrived() { return _inputArrived; }
    // Pixel size of what the frame is shown on (window or headless surface); set by the backend.
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    void SetScreenSize(int width, int height);
    Backend* GetBackend() const { return _backend.get(); }
    void SetBackend(std::unique_ptr<Backend> backend) { _backend = std::move(backend); }

    // Runs one frame in which this much real time passed.
    void Step(double realSeconds);
    // Runs frames of 1 / target frame rate each (a manual clock advances with them).
    void RunFrames(int count);
    // Runs frames until exactly this much time has passed (the last frame may be shorter).
    void Advance(double seconds);
    // Runs frames until the predicate holds; false if it still fails after maxFrames.
    template <class Predicate> bool RunUntil(Predicate predicate, int maxFrames = 10000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (predicate()) {
                return true;
            }
            RunFrames(1);
        }
        return predicate();
    }
    // The program's loop: frames on the clock at the target frame rate until Quit.
    void Run();
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond);
    double TimeScale() const { return _timeScale; }
    void SetTimeScale(double scale) { _timeScale = scale < 0.0 ? 0.0 : scale; }
    double DeltaTime() const { return _deltaTime; }
    double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double GameTime() const { return _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    std::int64_t FrameCount() const { return _frame; }

    // Window focus and minimise/restore; reach every awake, enabled behaviour.
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    // Tells every behaviour that the program quits (OnApplicationQuit); Run does it when its loop ends, a
    // program that steps frames itself calls it once before it tears the application down.
    void NotifyQuit();
    // Destroys every object of every scene with its callbacks. The destructor does it; a program calls it
    // earlier when the services its objects save through must go before the application.
    void DestroyAllObjects();
    bool IsFocused() const { return _focused; }
    bool IsPaused() const { return _paused; }

private:
    friend class Behaviour;
    friend class GameObject;

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
    };

    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);

    void RunUpdate();
    void RunLateUpdate();
    void RunTaskPhase();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void RunDestroyCallbacks(GameObject& object);
    void RunDestroyCallbacks(Component& component);
    void DestroyAllIn(Scene& scene);
    void ProcessSceneLoad();
    void CompactRegistry();
    template <class Callback> void ForEachBehaviour(Callback callback);

    std::unique_ptr<Clock> _clock;
    ManualClock* _manualClock = nullptr;
    std::unique_ptr<Backend> _backend;
    std::shared_ptr<MainThreadQueue> _mainThread;
    std::unique_ptr<TaskScheduler> _scheduler;
    TweenManager _tweens;
    Input _input;
    Event<const Input&> _inputArrived;
    Templates _templates;
    SceneManager _scenes;
    std::vector<Behaviour*> _behaviours;
    bool _registryHasHoles = false;
    std::vector<PendingDestroy> _destroyQueue;
    Application* _previous = nullptr;

    int _screenWidth = 1080;
    int _screenHeight = 1920;
    int _targetFrameRate = 60;
    double _timeScale = 1.0;
    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    double _lastClockReading = 0.0;
    std::int64_t _frame = 0;
    bool _quitRequested = false;
    bool _focused = true;
    bool _paused = false;
};

} // namespace engine
